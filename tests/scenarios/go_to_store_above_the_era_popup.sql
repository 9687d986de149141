-- English; the first chapters and the battle-item chapter done: the era-window chapter is next. No stone for a
-- piece yet; dia enough for a stone pack; no daily bonus waiting.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('dailyBonusAble', 3, 0);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('diaString', 4, '900000');
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainStart', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialBattleStart', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainUpgrade', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainOrvatna', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainItem', 3, 1);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialBattleItem', 3, 1);
