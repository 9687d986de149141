-- The era's boss wave (wave 10).
UPDATE kv SET value = 10 WHERE key = 'OrvantaInfoDatastageLastNum0';
