-- A Platinum player who took part in this season, whose last daily check lies in another month: the first check
-- of this run ends the season.
UPDATE kv SET value = 0 WHERE key = 'pvpSeasonMonth';
UPDATE kv SET value = 5000 WHERE key = 'pvpRating';
UPDATE kv SET value = 1 WHERE key = 'pvpSeasonSitIn';
UPDATE kv SET value = 1 WHERE key = 'playMonthAcc';
-- The PvP chapter of the tutorial is done: the PvP entry is open.
UPDATE kv SET value = 1 WHERE key = 'tutorialMainPvpStart';
