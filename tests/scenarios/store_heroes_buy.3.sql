-- Language eng.
UPDATE kv SET value = 1 WHERE key = 'initPhoneLanguageType';
