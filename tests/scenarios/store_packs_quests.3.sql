-- language ger
UPDATE kv SET value = 6 WHERE key = 'initPhoneLanguageType';
