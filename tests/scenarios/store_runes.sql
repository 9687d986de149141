-- The player has fought the first battles: the soldier button is open.
UPDATE kv SET value = 1 WHERE key = 'tutorialBattleStart';
