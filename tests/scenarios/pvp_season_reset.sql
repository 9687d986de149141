-- A Gold player (3000 points) who fought ten challenges this season, whose last daily check lies in another
-- month: the first check of the run ends the season. The PvP chapter of the tutorial is done.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES ('tutorialMainPvpStart', 3, 1), ('pvpSeasonSitIn', 3, 1),
    ('pvpSeasonMonth', 1, 0), ('pvpRating', 1, 3000), ('pvpWinNum', 1, 12), ('pvpLoseNum', 1, 4),
    ('pvpChallengeNum', 1, 10), ('pvpWinningStreak', 1, 3), ('playMonthAcc', 2, 0.0);
