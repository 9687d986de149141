-- Thai; the daily bonus offered again.
UPDATE kv SET value = 5 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 1 WHERE key = 'dailyBonusAble';
