-- English; the first five chapters done, so the daily bonus greets the player; coins to count from.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('initPhoneLanguageType', 1, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('coinString', 4, '900000000');
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainStart', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialBattleStart', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainUpgrade', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainOrvatna', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainItem', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialBattleItem', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainOrvatnaWindowOpen', 3, 1);
