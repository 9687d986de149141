-- The day's bonus was taken already; the Korean record goes through the languages from here.
UPDATE kv SET value = 0 WHERE key = 'dailyBonusAble';
UPDATE kv SET value = 0 WHERE key = 'initPhoneLanguageType';
