-- A Silver player just above the tier's lower bound, with no streak: one loss drops the tier to Bronze.
UPDATE kv SET value = 1501 WHERE key = 'pvpRating';
UPDATE kv SET value = 0 WHERE key IN ('pvpWinningStreak', 'pvpLosingStreak');
