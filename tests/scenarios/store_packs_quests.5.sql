-- language tai
UPDATE kv SET value = 5 WHERE key = 'initPhoneLanguageType';
