-- Language kr; plenty of coin, dia and stone, an achievement to claim and a cleared timed map quest with a
-- full period counted, so the upgrade, era, item, battle-item, relic, achievement and map tabs light badges.
UPDATE kv SET value = 0 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = '900000000000' WHERE key = 'coinString';
UPDATE kv SET value = '900000000' WHERE key = 'diaString';
UPDATE kv SET value = '900000000' WHERE key = 'stoneString';
UPDATE kv SET value = 17 WHERE key = 'OrvantaInfoDatastageFirstNum0';
UPDATE kv SET value = 1 WHERE key = 'QuestInfoDataisClear6';
UPDATE kv SET value = 30 WHERE key = 'QuestInfoDatatimeCount6';
UPDATE kv SET value = 12 WHERE key = 'achievementsKey1';
-- The first battles are fought: the soldier button that opens the store is there.
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialBattleStart', 3, 1);
