-- The upgrade and era-store chapters done as well: the battle-item chapter is next.
UPDATE kv SET value = 1 WHERE key IN ('tutorialMainUpgrade', 'tutorialMainOrvatna');
UPDATE kv SET value = 0 WHERE key = 'dailyBonusAble';
