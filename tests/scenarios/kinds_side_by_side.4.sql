-- The player is in era 2 and has one soldier of every kind of it on the main screen.
UPDATE kv SET value = 2 WHERE key = 'orvanta';
UPDATE kv SET value = 0 WHERE key = 'isAutoSortOn';
WITH RECURSIVE kind(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM kind WHERE i < 31)
INSERT OR REPLACE INTO kv (key, type, value) SELECT 'CharactorInfoDataModernnum' || i, 1, 1 FROM kind;
