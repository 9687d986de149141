-- Korean; the daily bonus of the next day in a row.
UPDATE kv SET value = 0 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 1 WHERE key = 'dailyBonusAble';
