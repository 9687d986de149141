-- language rus
UPDATE kv SET value = 4 WHERE key = 'initPhoneLanguageType';
