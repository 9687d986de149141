-- A small army: three Middle Ages kinds of six soldiers each, so the era's boss lives long enough to fire.
UPDATE kv SET value = '0' WHERE key IN ('CharactorInfoDataMiddlenum3', 'CharactorInfoDataMiddlenum4',
  'CharactorInfoDataMiddlenum5', 'CharactorInfoDataMiddlenum6', 'CharactorInfoDataMiddlenum7',
  'CharactorInfoDataMiddlenum8', 'CharactorInfoDataMiddlenum9');
