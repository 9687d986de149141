-- The Stone era's income scene is open, its statue holds 12,345 dia (over the threshold) and 60 stone;
-- two era pieces are done, so the era popup names the stage the third one waits for; language eng.
UPDATE kv SET value = 1 WHERE key = 'QuestInfoDataisClear4';
UPDATE kv SET value = '5000' WHERE key = 'diaString';
UPDATE kv SET value = '12345' WHERE key = 'incomeDiaNumString';
UPDATE kv SET value = '60' WHERE key = 'incomeStoneNumString';
UPDATE kv SET value = 2 WHERE key = 'OrvantaInfoDatanum0';
UPDATE kv SET value = 2 WHERE key = 'OrvantaInfoDataorvntaPieceHeightNum0';
UPDATE kv SET value = 1 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 1 WHERE key = 'tutorialBattleItem';
