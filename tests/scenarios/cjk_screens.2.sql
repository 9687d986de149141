-- Language ja; two hero quests cleared, the first hero owned and in slot 1, stone to spend, soldier kinds 0
-- and 9 made (a special hero can be formed).
UPDATE kv SET value = 2 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 1 WHERE key IN ('QuestInfoDataisClear3', 'QuestInfoDataisClear8');
UPDATE kv SET value = 0 WHERE key = 'useLegnedHeroNum';
UPDATE kv SET value = 1 WHERE key IN ('LegendHeroInfoDataisBuy0', 'LegendHeroInfoDataisUse0');
UPDATE kv SET value = 1 WHERE key IN ('CharactorInfoDataStoneisMade0', 'CharactorInfoDataStoneisMade9');
UPDATE kv SET value = '200000' WHERE key = 'stoneString';
