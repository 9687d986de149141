-- Language en; the Stone era's second piece (a share piece) is next; one PvP win and one loss; no boss
-- ticket left, the next one 15 minutes away; the day's bonus taken.
UPDATE kv SET value = 1 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 1 WHERE key = 'OrvantaInfoDatanum0';
UPDATE kv SET value = 1 WHERE key IN ('pvpWinNum', 'pvpLoseNum');
UPDATE kv SET value = 0 WHERE key = 'bossBagicNum';
UPDATE kv SET value = 900 WHERE key = 'bossTimerCount';
UPDATE kv SET value = '50000' WHERE key = 'stoneString';
UPDATE kv SET value = 0 WHERE key = 'dailyBonusAble';
