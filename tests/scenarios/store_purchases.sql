-- The player has fought the first battles: the soldier button is open (the tutorial freebies are left).
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialBattleStart', 3, 1);
