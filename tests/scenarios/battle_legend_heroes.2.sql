-- The store's legend-hero tab has equipped Hero3 (the healer) in slot 1 and Hero6 (the slowing one) in slot 2,
-- both bought, at level 1, never summoned.
UPDATE kv SET value = 2 WHERE key = 'useLegnedHeroNum';
UPDATE kv SET value = 5 WHERE key = 'useLegnedHero2Num';
UPDATE kv SET value = 1 WHERE key IN ('LegendHeroInfoDataisBuy2', 'LegendHeroInfoDataisUse2',
                                      'LegendHeroInfoDataisBuy5', 'LegendHeroInfoDataisUse5',
                                      'LegendHeroInfoDatalevel2', 'LegendHeroInfoDatalevel5');
