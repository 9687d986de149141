-- A fresh record that begins its battles at stage 3, where the first battle chapter shows; no daily bonus waiting.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('dailyBonusAble', 3, 0);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('OrvantaInfoDatastageLastNum0', 1, 3);
