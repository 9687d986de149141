-- The player has fought the first battles (the store opens), has reached all three eras (the first two were
-- upgraded) and has made every soldier kind of each, so the picture book shows them all.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialBattleStart', 3, 1), ('initPhoneLanguageType', 1, 1),
    ('OrvantaInfoDataisUpgrade0', 3, 1), ('OrvantaInfoDataisUpgrade1', 3, 1);
WITH RECURSIVE kind(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM kind WHERE i < 31)
INSERT OR REPLACE INTO kv (key, type, value)
    SELECT 'CharactorInfoDataStoneisMade' || i, 3, 1 FROM kind WHERE i < 24
    UNION ALL SELECT 'CharactorInfoDataMiddleisMade' || i, 3, 1 FROM kind WHERE i < 28
    UNION ALL SELECT 'CharactorInfoDataModernisMade' || i, 3, 1 FROM kind;
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('viewIllustratedBook', 3, 1);
