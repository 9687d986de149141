-- Five 50 % potions in socket 0 and three death balls in socket 1.
UPDATE kv SET value = 5 WHERE key = 'SKillItemInfonum1';
UPDATE kv SET value = 3 WHERE key = 'SKillItemInfonum6';
UPDATE kv SET value = 1 WHERE key IN ('SKillItemInfocurrentUsing1', 'SKillItemInfocurrentUsing6');
UPDATE kv SET value = 1 WHERE key = 'SocketSKillItemInfoDataskillNum0';
UPDATE kv SET value = 6 WHERE key = 'SocketSKillItemInfoDataskillNum1';
