-- A player past the first chapters of the tutorial: the battle items button is open and 453 coins are held.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialBattleStart', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainUpgrade', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainOrvatna', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainItem', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('coinString', 4, '453');
