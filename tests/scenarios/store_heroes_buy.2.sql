-- Quests 3 and 8 are cleared (the first two legend heroes open), stone to spend; language kr.
UPDATE kv SET value = 1 WHERE key IN ('QuestInfoDataisClear3', 'QuestInfoDataisClear8');
UPDATE kv SET value = '200000' WHERE key = 'stoneString';
UPDATE kv SET value = 0 WHERE key = 'initPhoneLanguageType';
