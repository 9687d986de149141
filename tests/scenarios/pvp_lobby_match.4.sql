-- The month of the last daily check lies behind: the first check of this run ends the season the player took part in.
UPDATE kv SET value = 0 WHERE key = 'pvpSeasonMonth';
UPDATE kv SET value = 5000 WHERE key = 'pvpRating';
