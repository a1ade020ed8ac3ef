-- The municipality database: Italian municipalities (present and suppressed) and foreign
-- countries, each with its province and the code that enters the fiscal code. Read only.
-- Index names are per table for the program; in the file each carries its table's name.
PRAGMA user_version = 1;

CREATE TABLE Comuni (COMU_DESCR TEXT, COMU_PROV TEXT, COMU_COD TEXT);
CREATE INDEX Comuni_COMUNI2L ON Comuni (COMU_DESCR COLLATE NOCASE);

CREATE TABLE Stati (STATI_DESCR TEXT, STATI_PROV TEXT, STATI_COD TEXT);
CREATE INDEX Stati_COMUNI2L ON Stati (STATI_DESCR COLLATE NOCASE);
