-- The PvP chapter of the tutorial is done: the PvP entry is open.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainPvpStart', 3, 1);
