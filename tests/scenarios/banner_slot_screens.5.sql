-- Language de; the Stone era's income scene open (its quest cleared), a battle fought.
UPDATE kv SET value = 6 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 1 WHERE key = 'QuestInfoDataisClear4';
UPDATE kv SET value = '200000' WHERE key = 'coinString';
UPDATE kv SET value = '5000' WHERE key = 'diaString';
-- The day's bonus was taken already.
UPDATE kv SET value = 0 WHERE key = 'dailyBonusAble';
