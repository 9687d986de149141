-- English; enough coin for a soldier level (its badge lights); the first five chapters done and today's
-- daily bonus not taken yet, the first day of a streak.
UPDATE kv SET value = 1 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = '900000000' WHERE key = 'coinString';
UPDATE kv SET value = 1 WHERE key IN ('tutorialMainStart', 'tutorialBattleStart', 'tutorialMainUpgrade', 'tutorialMainOrvatna',
                                      'tutorialMainItem', 'tutorialBattleItem', 'tutorialMainOrvatnaWindowOpen');
UPDATE kv SET value = 1 WHERE key = 'dailyBonusAble';
UPDATE kv SET value = 0 WHERE key = 'dailyBonusCount';
-- The automatic summon is owned, so the left column and its fold button show.
UPDATE kv SET value = 1 WHERE key = 'autoCharactorCreate';
