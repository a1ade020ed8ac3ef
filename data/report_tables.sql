-- The report database: the tables the printouts fill before a report runs and empty after it.
-- Every field any printout writes, under the name the printout uses. Kinds: TEXT, SMALLINT
-- (16-bit), INTEGER (32-bit), CURRENCY (ten-thousandths as a whole number). "id" is the
-- autonumber of the tables that are counted by id; it rises with each row and is never reused.
-- Rows are transient, so a new schema version simply recreates every table.
PRAGMA user_version = 1;

-- Hourly overtime tariffs of the employees, one row per staff category ("tariffe.rpt").
CREATE TABLE Tabella1 (
    Categoria TEXT, Exqualifica TEXT, Diurno TEXT, FestNo TEXT, NottFe TEXT
);

-- Bound and emptied, never filled by a printout the user can reach.
CREATE TABLE Tabella2 (
    id INTEGER PRIMARY KEY AUTOINCREMENT
);

-- One row per employee: the overtime record, periods 4 and 5, amounts of the liquidations.
CREATE TABLE Tabella3 (
    NDip SMALLINT, Dipendenti SMALLINT, Nome TEXT,
    MonteOre SMALLINT, MoUtil SMALLINT, globo SMALLINT, MoGlob SMALLINT,
    PrimoDal TEXT, PrimoAl TEXT,
    A1fer SMALLINT, A1fes SMALLINT, A1Nf SMALLINT, P1df SMALLINT, P1nf SMALLINT, P1nef SMALLINT, tot1 SMALLINT,
    SecDal TEXT, SecAl TEXT,
    A2fer SMALLINT, A2fes SMALLINT, A2Nf SMALLINT, P2df SMALLINT, P2nf SMALLINT, P2nef SMALLINT, tot2 SMALLINT,
    TerDal TEXT, TerAl TEXT,
    A3fer SMALLINT, A3fes SMALLINT, A3Nf SMALLINT, P3df SMALLINT, P3nf SMALLINT, P3nef SMALLINT, tot3 SMALLINT,
    TotAut SMALLINT, EsegDf SMALLINT, EsegNof SMALLINT, EsegNef SMALLINT, TotEseg SMALLINT,
    Categoria TEXT, Livello TEXT,
    CompDf CURRENCY, CompNof CURRENCY, CompNef CURRENCY, Dovuto CURRENCY,
    AliCpStato CURRENCY, CpStato CURRENCY, AliIrap CURRENCY, Irap CURRENCY, TotaleSpesa CURRENCY,
    AliCpDip CURRENCY, CpDip CURRENCY, AliFonCre CURRENCY, FonCre CURRENCY, TotaleContr CURRENCY,
    QuartusDal TEXT, QuartusAl TEXT,
    A4Fer SMALLINT, A4Fes SMALLINT, A4Nf SMALLINT, P4Df SMALLINT, P4Nf SMALLINT, P4Nef SMALLINT, tot4 SMALLINT,
    PentiumDal TEXT, PentiumAl TEXT,
    A5Fer SMALLINT, A5Fes SMALLINT, A5Nf SMALLINT, P5Df SMALLINT, P5Nf SMALLINT, P5Nef SMALLINT, tot5 SMALLINT,
    Pagato CURRENCY, MetaC CURRENCY, MetaP CURRENCY,
    CpStatoPrimo CURRENCY, CpIrapPrimo CURRENCY, CpStatoSecondo CURRENCY, CpIrapSecondo CURRENCY
);

-- One row of overtime totals of the election.
CREATE TABLE Tabella4 (
    Irpef CURRENCY, datainail TEXT, inail CURRENCY,
    Medio1 SMALLINT, Medio2 SMALLINT, Medio3 SMALLINT,
    Mensile1 SMALLINT, Mensile2 SMALLINT, Mensile3 SMALLINT,
    InailPrimo CURRENCY, InailSecondo CURRENCY, InailC CURRENCY, InailP CURRENCY,
    Com CURRENCY, Prov CURRENCY, MCom CURRENCY, MProv CURRENCY
);

-- The header row of every report: institution, election, date in words, banner.
CREATE TABLE Tabella5 (
    Comune TEXT, Elezione TEXT, Data TEXT, Databall TEXT
);

-- The period a report covers, two "dd-mm-yy" dates.
CREATE TABLE Tabella6 (
    DataA TEXT, DataB TEXT
);

-- One row per member or substitute of a polling station.
CREATE TABLE Tabella7 (
    Elezione TEXT, Data TEXT, Seggio SMALLINT, SonoSeggio SMALLINT, CompoNum SMALLINT,
    Componente TEXT, Indirizzo TEXT, Qualifica TEXT, Partecipazione TEXT, CodiceFiscale TEXT,
    onorario TEXT
);

-- Polling-station summaries, one row per station; counted by "Seggi" and by id.
CREATE TABLE Tabella8 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    Seggi SMALLINT
);

-- The expense statement, one row: each line's amount and its shares.
CREATE TABLE Tabella9 (
    onorari CURRENCY, Stato1 CURRENCY, Onorari1 CURRENCY, Magonorari CURRENCY,
    onorariB CURRENCY, Stato1B CURRENCY, Onorari1B CURRENCY, MagonorariB CURRENCY,
    straordinario CURRENCY, Stato2 CURRENCY, Straordinario1 CURRENCY,
    speciale CURRENCY, Stato3 CURRENCY, Speciale1 CURRENCY, MagSpeciale CURRENCY,
    specialeB CURRENCY, Stato3B CURRENCY, Speciale1B CURRENCY, MagSpecialeB CURRENCY,
    carico CURRENCY, carico2 CURRENCY,
    "indennità" CURRENCY, Stato4 CURRENCY, "Indennità1" CURRENCY, "MagIndennità" CURRENCY,
    ata CURRENCY, Stato5 CURRENCY, Ata1 CURRENCY,
    stampanti CURRENCY, Stato6 CURRENCY, Stampanti1 CURRENCY, TotCom CURRENCY, TotProv CURRENCY,
    trasporti CURRENCY, Stato7 CURRENCY, Trasporti1 CURRENCY,
    disciplina CURRENCY, Stato8 CURRENCY, Disciplina1 CURRENCY,
    assunzioni CURRENCY, Stato9 CURRENCY, Assunzioni1 CURRENCY,
    "necessità" CURRENCY, Stato10 CURRENCY, "Necessità1" CURRENCY, CartStat CURRENCY, CartReg CURRENCY,
    missioni CURRENCY, Stato11 CURRENCY, Missioni1 CURRENCY,
    cabine CURRENCY, totale CURRENCY, acconti CURRENCY, differenza CURRENCY,
    Conguaglio CURRENCY, Conguaglio1 CURRENCY, Conguaglio2 CURRENCY, ConguaglioStato CURRENCY
);

-- The four contribution rates, one row.
CREATE TABLE Tabella10 (
    ContrPrev CURRENCY, IrapEnte CURRENCY, ContrDip CURRENCY, foncred CURRENCY
);

-- One row per payment document (and per kind total in the complete list); counted by id.
CREATE TABLE Tabella11 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    Comune TEXT, Elezioni TEXT, dataE TEXT, Mother TEXT, Percent TEXT, Son TEXT,
    Importo CURRENCY, Numero INTEGER, Data TEXT, Sonocosi TEXT
);

-- Bound and emptied by id, never filled by a printout the user can reach.
CREATE TABLE tabella12 (
    id INTEGER PRIMARY KEY AUTOINCREMENT
);
