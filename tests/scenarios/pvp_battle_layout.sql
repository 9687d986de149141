-- The player has fought the first battles and passed the PvP chapter: the PvP entry is open.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialBattleStart', 3, 1), ('tutorialMainPvpStart', 3, 1);
