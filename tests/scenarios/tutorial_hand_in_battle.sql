-- A player through the main screen's item chapter (a shield potion in the first socket) whose battle item
-- chapter has not run yet.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainStart', 3, 1), ('tutorialMainUpgrade', 3, 1), ('tutorialMainOrvatna', 3, 1), ('tutorialMainItem', 3, 1), ('tutorialBattleStart', 3, 1), ('tutorialBattleItem', 3, 0);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('initPhoneLanguageType', 1, 1), ('OrvantaInfoDatastageLastNum0', 1, 3);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('SocketSKillItemInfoDataskillNum0', 1, 3), ('SKillItemInfonum3', 1, 5), ('SKillItemInfocurrentUsing3', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('CharactorInfoDataStonenum0', 1, 4), ('CharactorInfoDataStonenum1', 1, 3), ('CharactorInfoDataStonenum2', 1, 3), ('CharactorInfoDataStoneisMade1', 3, 1), ('CharactorInfoDataStoneisMade2', 3, 1);
