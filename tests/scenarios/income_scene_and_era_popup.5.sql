-- The Stone era's income scene is open (its quest cleared); coin, dia and stone to spend; language rus.
UPDATE kv SET value = 1 WHERE key = 'QuestInfoDataisClear4';
UPDATE kv SET value = '200000' WHERE key = 'coinString';
UPDATE kv SET value = '5000' WHERE key = 'diaString';
UPDATE kv SET value = '3000' WHERE key = 'stoneString';
UPDATE kv SET value = 4 WHERE key = 'initPhoneLanguageType';
-- The era-upgrade button is open (the battle tutorial's item chapter is done).
UPDATE kv SET value = 1 WHERE key = 'tutorialBattleItem';
