-- Russian; 400 minutes played with the damage-test chapter done; a best damage-test total in the Stone era.
UPDATE kv SET value = 4 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 400 WHERE key = 'playTime';
UPDATE kv SET value = 1 WHERE key = 'tutorialMainDpsStart';
UPDATE kv SET value = '123456789' WHERE key = 'OrvantaInfoDataaccDps0';
UPDATE kv SET value = 0 WHERE key = 'dailyBonusAble';
