-- Korean; the PvP chapter done too; no daily bonus waiting.
UPDATE kv SET value = 0 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 1 WHERE key = 'tutorialMainPvpStart';
UPDATE kv SET value = 0 WHERE key = 'dailyBonusAble';
