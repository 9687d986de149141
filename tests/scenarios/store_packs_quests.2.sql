-- The Stone era at stage 17; its 30-minute dia quest (6) cleared with a full period counted; 12 minutes
-- played and 12 merges towards two achievements; language kr.
UPDATE kv SET value = 17 WHERE key = 'OrvantaInfoDatastageFirstNum0';
UPDATE kv SET value = 1 WHERE key = 'QuestInfoDataisClear6';
UPDATE kv SET value = 30 WHERE key = 'QuestInfoDatatimeCount6';
UPDATE kv SET value = 12 WHERE key = 'achievementsKey6';
UPDATE kv SET value = 12 WHERE key = 'achievementsKey1';
UPDATE kv SET value = 0 WHERE key = 'initPhoneLanguageType';
