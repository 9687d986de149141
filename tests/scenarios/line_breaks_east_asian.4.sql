-- Chinese, a fresh record again: the tutorial starts over; no daily bonus waiting.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('initPhoneLanguageType', 1, 3);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('dailyBonusAble', 3, 0);
UPDATE kv SET value = 0 WHERE key LIKE 'tutorial%' AND type = 3;
