-- A player past the tutorial's chapters: every menu is open and no marker stands on the screens.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES
  ('tutorialMainStart', 3, 1), ('tutorialBattleStart', 3, 1), ('tutorialMainUpgrade', 3, 1),
  ('tutorialMainItem', 3, 1), ('tutorialBattleItem', 3, 1), ('tutorialMainOrvatna', 3, 1),
  ('tutorialMainOrvatnaWindowOpen', 3, 1), ('tutorialMainPvpStart', 3, 1), ('tutorialMainBossStart', 3, 1),
  ('tutorialBattleBossStart', 3, 1), ('tutorialMainHeroStart', 3, 1), ('tutorialMainLegendHeroStart', 3, 1),
  ('tutorialMainRuneStoneStart', 3, 1), ('tutorialMainRelicsStart', 3, 1), ('tutorialMainDpsStart', 3, 1),
  ('tutorialMainAutoMenuStart', 3, 1), ('tutorialMainMapQuestStart', 3, 1), ('tutorialBattleMapQuestStart', 3, 1),
  ('dailyBonusAble', 3, 0);
