-- A save file whose table refuses the record's format version: every save the game makes fails, while
-- the record itself loads.
CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, CHECK (key <> 'version' OR value = 7));
INSERT INTO kv (key, type, value) VALUES ('version', 1, 7);
INSERT INTO kv (key, type, value) VALUES ('coinString', 4, '5000');
