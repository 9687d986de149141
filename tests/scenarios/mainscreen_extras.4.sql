-- German; the daily bonus offered again.
UPDATE kv SET value = 6 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 1 WHERE key = 'dailyBonusAble';
