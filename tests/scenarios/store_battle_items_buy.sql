-- The first chapters are done (the bar's Battle Items button is open); dia and coin to spend.
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
INSERT OR REPLACE INTO kv (key, type, value) VALUES
    ('tutorialMainStart', 3, 1), ('tutorialBattleStart', 3, 1), ('tutorialMainUpgrade', 3, 1),
    ('tutorialMainOrvatna', 3, 1), ('diaString', 4, '100000'), ('coinString', 4, '1000000');
