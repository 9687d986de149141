-- German; the tutorial's first five chapters, the first battle chapters, the boss and map-quest chapters and the
-- left-column chapter done; an automatic feature owned; coin, dia and stone to spend so the badges light; no
-- daily bonus waiting.
UPDATE kv SET value = 6 WHERE key = 'initPhoneLanguageType';
UPDATE kv SET value = 1 WHERE key IN ('tutorialMainStart', 'tutorialBattleStart', 'tutorialMainUpgrade', 'tutorialMainOrvatna',
                                      'tutorialMainItem', 'tutorialBattleItem', 'tutorialMainOrvatnaWindowOpen',
                                      'tutorialBattleBossStart', 'tutorialMainBossStart', 'tutorialBattleMapQuestStart',
                                      'tutorialMainMapQuestStart', 'tutorialMainAutoMenuStart');
UPDATE kv SET value = 1 WHERE key = 'autoCharactorCreate';
UPDATE kv SET value = '900000000' WHERE key = 'coinString';
UPDATE kv SET value = '900000' WHERE key = 'diaString';
UPDATE kv SET value = '900000' WHERE key = 'stoneString';
UPDATE kv SET value = 0 WHERE key = 'dailyBonusAble';
