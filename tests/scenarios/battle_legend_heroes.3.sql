-- Both heroes have left the field and their re-cool has run out (five battle minutes later).
UPDATE kv SET value = 0 WHERE key IN ('LegendHeroInfoDatatimeCount2', 'LegendHeroInfoDatareCoolTimeCount2',
                                      'LegendHeroInfoDatatimeCount5', 'LegendHeroInfoDatareCoolTimeCount5');
