/*
 * Drives the table cursor against real SQLite files, each made in a scratch folder that belongs to
 * one test. The fixture builds the report database before the test body runs; the tests then fill
 * tables with addNew, setField and update, move or delete through one cursor, and often read the
 * outcome back through a new cursor or a separate SQLite connection, so that the stored rows are
 * checked and not just the state of the cursor that wrote them. Refused calls are told apart by
 * the code of their DbError. The range and failure tests run several cases on one file, so each
 * case has to empty its table before the next begins.
 */
#include "platform/db/binding.h"
#include "platform/db/db_error.h"
#include "platform/db/record_set.h"
#include "platform/db/report_database.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/db/shipped_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace db {
namespace {

// Gives each test a report database of its own: gtest builds a new fixture object per test, so
// rows left by one test are not seen by another.
class ReportTablesTest : public ::testing::Test {
protected:
    ReportTablesTest() {
        // The path must be set before ensureReportDatabase uses it, and it needs the folder, which
        // exists by now because it is declared before dbFile.
        dbFile = folder.path() / "dbStampa.db";
        ensureReportDatabase(dbFile, readWholeFile(shippedDataDir() / "report_tables.sql"));
    }

    // Two calls for the same table give two separate cursors; the tests rely on this to play
    // different forms working on one file.
    Binding bind(const std::string& table) { return Binding(dbFile, table); }

    // Adds a row through the caller's cursor without moving it, so a test that wants to read the
    // new row must move there itself. Fields other than these two stay null.
    void addStation(Binding& b, std::int64_t station, const std::string& name) {
        b->addNew();
        b->setField("SonoSeggio", station);
        b->setField("Componente", name);
        b->update();
    }

    // Reads with a cursor opened for the purpose, so neither the position nor the pending changes
    // of the test's own cursors affect the answer. The constructor already stands on the first
    // row, or past the last of an empty table, so the loop needs no moveFirst.
    std::vector<std::int64_t> stationsInOrder() {
        std::vector<std::int64_t> stations;
        RecordSet rs(Database::open(dbFile), "Tabella7");
        for (; !rs.isPastLast(); rs.moveNext()) stations.push_back(rs.integer("SonoSeggio"));
        return stations;
    }

    ScratchFolder folder;
    std::filesystem::path dbFile;
};

// True for the NoCurrentRow code alone: a step that succeeds and a DbError with another code both
// give false, while an exception of another type passes through and fails the test.
bool failsWithNoCurrentRow(const std::function<void()>& step) {
    try {
        step();
    } catch (const DbError& e) {
        return e.is(DbErrorCode::NoCurrentRow);
    }
    return false;
}

TEST_F(ReportTablesTest, OpenedOnAnEmptyTableStandsBeforeFirstAndPastLast) {
    Binding data = bind("Tabella5");
    EXPECT_TRUE(data->isBeforeFirst());
    EXPECT_TRUE(data->isPastLast());
    EXPECT_EQ(data->rowCount(), 0);
    EXPECT_TRUE(failsWithNoCurrentRow([&] { data->deleteCurrent(); }));
    EXPECT_TRUE(failsWithNoCurrentRow([&] { data->moveFirst(); }));
    EXPECT_TRUE(failsWithNoCurrentRow([&] { data->moveLast(); }));
    EXPECT_TRUE(failsWithNoCurrentRow([&] { data->moveNext(); }));
    EXPECT_TRUE(failsWithNoCurrentRow([&] { (void)data->field("Comune"); }));
}

// Whether a table holds rows follows the rows as they come and go, whatever case names the table;
// a table the file lacks is refused, never taken for an empty one.
TEST_F(ReportTablesTest, HoldsRowsFollowsTheTableAsItIs) {
    const auto database = Database::open(dbFile);
    Binding stations = bind("Tabella7");
    EXPECT_FALSE(database->holdsRows("Tabella7"));
    addStation(stations, 1, "ROSSI");
    EXPECT_TRUE(database->holdsRows("Tabella7"));
    EXPECT_TRUE(database->holdsRows("TABELLA7"));
    EXPECT_FALSE(database->holdsRows("Tabella8"));
    stations->moveFirst();
    stations->deleteCurrent();
    EXPECT_FALSE(database->holdsRows("tabella7"));
    // The second name begins with a real table and goes on with a quote and a comment mark.
    // Spliced into SQL it could be cut down to Tabella7 and answer for that table, so it must fail
    // as unknown like the plainly absent one.
    for (const char* missing : {"Tabella99", "Tabella7\" --", ""}) {
        try {
            database->holdsRows(missing);
            // Reached only when holdsRows returned normally; without this line a missing exception
            // would let the test pass.
            ADD_FAILURE() << "a missing table was taken for an empty one: " << missing;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.is(DbErrorCode::UnknownTable)) << missing;
        }
    }
}

TEST_F(ReportTablesTest, OpenedOnRowsStandsOnTheFirst) {
    Binding filler = bind("Tabella7");
    for (int s : {1, 2, 3}) addStation(filler, s, "X");
    Binding data = bind("Tabella7");
    EXPECT_FALSE(data->isBeforeFirst());
    EXPECT_FALSE(data->isPastLast());
    EXPECT_EQ(data->integer("SonoSeggio"), 1);
    data->moveLast();
    EXPECT_EQ(data->integer("SonoSeggio"), 3);
    data->movePrevious();
    EXPECT_EQ(data->integer("SonoSeggio"), 2);
    // From row 2 the first of these moves reaches row 1 and the second steps off the front, which
    // is allowed once. The third, below, has nowhere to go and throws, yet the cursor keeps its
    // place, so moveNext brings it back to row 1.
    data->movePrevious();
    data->movePrevious();
    EXPECT_TRUE(data->isBeforeFirst());
    EXPECT_TRUE(failsWithNoCurrentRow([&] { data->movePrevious(); }));
    data->moveNext();
    EXPECT_EQ(data->integer("SonoSeggio"), 1);
}

TEST_F(ReportTablesTest, DeleteKeepsThePlaceUntilTheNextMove) {
    Binding data = bind("Tabella7");
    for (int s : {1, 2, 3}) addStation(data, s, "X");
    data->moveFirst();
    data->deleteCurrent();
    // A deleted row leaves the cursor between the two ends: neither flag is set, although no row
    // can be read. Code that tests only isPastLast would therefore take the place for a readable
    // row.
    EXPECT_FALSE(data->isPastLast());
    EXPECT_FALSE(data->isBeforeFirst());
    EXPECT_TRUE(failsWithNoCurrentRow([&] { (void)data->field("SonoSeggio"); }));
    EXPECT_TRUE(failsWithNoCurrentRow([&] { data->deleteCurrent(); }));
    // The cursor goes on from the place of the deleted row 1, so this reaches row 2 and does not
    // skip to row 3.
    data->moveNext();
    EXPECT_EQ(data->integer("SonoSeggio"), 2);
    EXPECT_EQ(data->rowCount(), 2);
}

TEST_F(ReportTablesTest, DeletingEveryRowWithDeleteAndMoveNextEndsPastTheLast) {
    Binding data = bind("Tabella7");
    for (int s = 1; s <= 10; ++s) addStation(data, s, "X");
    data->moveFirst();
    // Taken once before the loop because rowCount falls with each deletion. Compared afresh on
    // each pass, i would meet the shrinking count halfway, after 5 of the 10 rows.
    const auto n = data->rowCount();
    int passes = 0;
    for (int i = 0; i < n && !data->isPastLast(); ++i, ++passes) {
        data->deleteCurrent();
        data->moveNext();
    }
    EXPECT_EQ(passes, 10);
    EXPECT_TRUE(data->isPastLast());
    EXPECT_EQ(data->rowCount(), 0);
    EXPECT_TRUE(failsWithNoCurrentRow([&] { data->moveNext(); }));
    EXPECT_TRUE(failsWithNoCurrentRow([&] { data->deleteCurrent(); }));
}

TEST_F(ReportTablesTest, CountedDeletionsBeyondTheRowsFailOneByOne) {
    // The emptying makes 14 passes over a table of 27, then 14 over the 13 left: the last pass
    // finds no row and fails alone.
    Binding data = bind("Tabella1");
    for (int i = 0; i < 27; ++i) {
        data->addNew();
        data->setField("Categoria", 'C' + std::to_string(i));
        data->update();
    }
    for (int round : {0, 1}) {
        // A new cursor for each round starts on the first row still there: row 15 of the original
        // 27 in the second round.
        Binding main = bind("Tabella1");
        int failures = 0;
        for (int i = 0; i < 14; ++i) {
            try {
                main->deleteCurrent();
            } catch (const DbError&) {
                ++failures;
            }
            // In the second round the 13th move goes past the last row, so on the 14th pass both
            // the deletion and this move throw. The move's failure is swallowed uncounted, which
            // leaves the count at 1.
            try {
                main->moveNext();
            } catch (const DbError&) {
            }
        }
        EXPECT_EQ(failures, round == 0 ? 0 : 1);
    }
    EXPECT_EQ(data->rowCount(), 0);
}

TEST_F(ReportTablesTest, AutonumbersRiseAndAreNeverReusedAfterDeletes) {
    Binding data = bind("Tabella11");
    auto addDocument = [&] {
        data->addNew();
        data->setField("Mother", "Irpef");
        data->update();
    };
    for (int i = 0; i < 3; ++i) addDocument();
    data->moveFirst();
    const auto first = data->longInteger("id");
    data->moveLast();
    // The ids are now first, first + 1 and first + 2. Deleting the last and adding a document must
    // give first + 3, not first + 2 again.
    EXPECT_EQ(data->longInteger("id"), first + 2);
    data->deleteCurrent();  // the highest id goes; SQLite would hand it out again without AUTOINCREMENT
    addDocument();
    data->moveLast();
    EXPECT_EQ(data->longInteger("id"), first + 3);

    data->moveFirst();
    while (!data->isPastLast()) {
        data->deleteCurrent();
        data->moveNext();
    }
    // The table is empty here, and still the numbering goes on from the highest id ever given,
    // first + 3, so this document gets first + 4.
    addDocument();
    data->moveFirst();
    EXPECT_EQ(data->longInteger("id"), first + 4);
}

TEST_F(ReportTablesTest, BindingsOfDifferentFormsAreIndependentCursors) {
    Binding printout = bind("Tabella7");
    Binding mainWindow = bind("tabella7");  // table names are matched without regard to case
    // Has to be asked while the table is empty: a cursor opened after the rows were added would
    // stand on the first of them.
    EXPECT_TRUE(mainWindow->isBeforeFirst());
    for (int s : {1, 2, 3}) addStation(printout, s, "X");
    // The main window's cursor has not moved: it still stands before the first row.
    EXPECT_TRUE(mainWindow->isBeforeFirst());
    EXPECT_EQ(mainWindow->rowCount(), 3);
    mainWindow->moveFirst();
    printout->moveLast();
    // Removes row 1 while the printout's cursor stands on row 3. That cursor keeps its row, and
    // its next moveFirst finds row 2 because it reads the table as it is now.
    mainWindow->deleteCurrent();
    EXPECT_EQ(printout->integer("SonoSeggio"), 3);
    printout->moveFirst();
    EXPECT_EQ(printout->integer("SonoSeggio"), 2);
}

TEST_F(ReportTablesTest, NewRowsGoAfterTheOthersAndLeaveTheCursorWhereItWas) {
    Binding data = bind("Tabella7");
    addStation(data, 1, "X");
    data->moveFirst();
    addStation(data, 2, "X");
    EXPECT_EQ(data->integer("SonoSeggio"), 1);
    // Deletes the first row and adds another while the cursor still stands at the emptied place.
    // The new row must go to the end, not into the gap, hence 2 before 3.
    data->moveFirst();
    data->deleteCurrent();
    addStation(data, 3, "X");
    EXPECT_EQ(stationsInOrder(), (std::vector<std::int64_t>{2, 3}));
}

TEST_F(ReportTablesTest, EditChangesOnlyTheCurrentRow) {
    Binding data = bind("Tabella7");
    for (int s : {1, 2}) addStation(data, s, "X");
    data->moveFirst();
    data->moveNext();
    data->edit();
    data->setField("Componente", "ROSSI MARIO");
    data->update();
    // Read without any move: after an edit the cursor is still on the edited row and gives the new
    // value, not one kept from before the update.
    EXPECT_EQ(data->text("Componente"), "ROSSI MARIO");
    data->moveFirst();
    EXPECT_EQ(data->text("Componente"), "X");
    EXPECT_EQ(data->rowCount(), 2);
}

TEST_F(ReportTablesTest, FieldsKeepTheirKindsAndUnsetFieldsStayNull) {
    Binding data = bind("Tabella11");
    data->addNew();
    data->setField("comune", std::string("Comune di D'ANGELO  "));  // field names ignore case
    data->setField("Importo", core::Currency::fromRaw(12345000));
    data->setField("Numero", std::int64_t{70000});
    data->update();
    data->moveFirst();
    // The apostrophe and the two trailing spaces must come back as they went in; nothing on the
    // way trims or escapes the text.
    EXPECT_EQ(data->text("Comune"), "Comune di D'ANGELO  ");
    EXPECT_EQ(data->currency("Importo").raw(), 12345000);
    EXPECT_EQ(data->longInteger("Numero"), 70000);
    EXPECT_TRUE(data->isNull("Sonocosi"));
    try {
        (void)data->integer("Numero");  // 70000 does not fit a 16-bit integer
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.is(DbErrorCode::Overflow));
    }
    // A null is not turned into an empty text; callers have to ask isNull first when a field may
    // be unset.
    try {
        (void)data->text("Sonocosi");
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.is(DbErrorCode::TypeMismatch));
    }
}

TEST_F(ReportTablesTest, RowsSettingTheirFieldsInChangingOrdersStoreEachWhereItIsNamed) {
    // Row after row in one order, then others: another order, other spellings, fewer fields, a
    // field set twice (the last value counts).
    struct Row {
        // The fields in the order they are set, followed by what the row should then hold. An
        // empty indirizzo stands for a field left null.
        std::vector<std::pair<std::string, std::string>> fields;
        std::string componente;
        std::string indirizzo;
        std::string qualifica;
    };
    const std::vector<Row> rows = {
        {{{"Componente", "A"}, {"Indirizzo", "via 1"}, {"Qualifica", "Presidente"}}, "A", "via 1", "Presidente"},
        {{{"Componente", "B"}, {"Indirizzo", "via 2"}, {"Qualifica", "Segretario"}}, "B", "via 2", "Segretario"},
        {{{"Qualifica", "Scrutatore"}, {"Componente", "C"}, {"Indirizzo", "via 3"}}, "C", "via 3", "Scrutatore"},
        {{{"componente", "D"}, {"INDIRIZZO", "via 4"}, {"Qualifica", "Scrutatore"}}, "D", "via 4", "Scrutatore"},
        {{{"Componente", "E"}, {"Qualifica", "Presidente"}}, "E", "", "Presidente"},
        {{{"Componente", "F"}, {"Indirizzo", "via 6"}, {"Componente", "G"}, {"Qualifica", "Segretario"}}, "G", "via 6",
         "Segretario"},
        {{{"Componente", "H"}, {"Indirizzo", "via 8"}, {"Qualifica", "Presidente"}}, "H", "via 8", "Presidente"},
    };
    Binding data = bind("Tabella7");
    for (const Row& row : rows) {
        // One cursor writes all the rows, so names and statements remembered from one row are
        // tried on the next. The row with E must not inherit the address of D, and the row that
        // sets Componente to F and then G must store G.
        data->addNew();
        for (const auto& [name, value] : row.fields) data->setField(name, value);
        data->update();
    }
    RecordSet stored(Database::open(dbFile), "Tabella7");
    for (const Row& row : rows) {
        ASSERT_FALSE(stored.isPastLast());
        EXPECT_EQ(stored.text("Componente"), row.componente);
        // Asks isNull first because text would throw TypeMismatch on the address that the row with
        // E never set.
        EXPECT_EQ(stored.isNull("Indirizzo") ? std::string() : stored.text("Indirizzo"), row.indirizzo) << row.componente;
        EXPECT_EQ(stored.text("Qualifica"), row.qualifica) << row.componente;
        stored.moveNext();
    }
    EXPECT_TRUE(stored.isPastLast());
}

TEST_F(ReportTablesTest, NamesOutsideTheSchemaAreRefusedBeforeAnySql) {
    Binding data = bind("Tabella5");
    data->addNew();
    // The second name starts with a real field and then closes the quotes around it. It must be
    // looked up whole among the schema's fields and refused, not matched by its beginning.
    for (const char* field : {"Nope", "Comune\"; DROP TABLE Tabella5; --"}) {
        try {
            data->setField(field, std::string("x"));
            ADD_FAILURE() << field;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.is(DbErrorCode::UnknownField));
        }
    }
    // Making the Binding with a bad name does not throw, which is why this stands outside the try;
    // the name is refused when refresh needs the table.
    Binding missing = bind("Tabella5; DROP TABLE Tabella7");
    try {
        missing.refresh();
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.is(DbErrorCode::UnknownTable));
    }
    // Opening and counting Tabella7 would fail if the DROP inside the name above had been run.
    EXPECT_EQ(bind("Tabella7")->rowCount(), 0);
}

TEST_F(ReportTablesTest, ValuesWithQuotesAreBoundNotSpliced) {
    Binding data = bind("Tabella5");
    const std::string tricky = "x'); DELETE FROM Tabella5; --";
    data->addNew();
    data->setField("Comune", tricky);
    data->update();
    data->moveFirst();
    // Getting the same text back, with one row in the table, shows that the value was stored as
    // data and its DELETE was not executed.
    EXPECT_EQ(data->text("Comune"), tricky);
    EXPECT_EQ(data->rowCount(), 1);
}

TEST_F(ReportTablesTest, UpdateWithoutAddNewOrEditFails) {
    Binding data = bind("Tabella5");
    try {
        data->update();
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.is(DbErrorCode::NotEditing));
    }
    EXPECT_EQ(data->rowCount(), 0);
}

TEST(RecordSetIndex, SeekFollowsTheNameIndexWithoutRegardToCase) {
    ScratchFolder folder;
    auto database = Database::open(folder.path() / "places.db", OpenMode::Create);
    database->execScript(
        "CREATE TABLE Comuni (COMU_DESCR TEXT, COMU_PROV TEXT, COMU_COD TEXT);"
        "CREATE INDEX Comuni_COMUNI2L ON Comuni (COMU_DESCR COLLATE NOCASE);"
        "INSERT INTO Comuni VALUES ('ROMANO', 'x', '1'), ('Roma', 'x', '2'), ('abano', 'x', '3'), ('ZOLDO', 'x', '4'),"
        " ('ROMA', 'y', '5');");
    RecordSet rs(database, "comuni");
    rs.setIndex("comuni2l");
    std::vector<std::string> order;
    for (; !rs.isPastLast(); rs.moveNext()) order.push_back(rs.text("COMU_COD"));
    // Case is ignored, so Roma and ROMA are equal in the index and keep their order of insertion,
    // 2 before 5. ROMANO follows them although it was inserted first.
    EXPECT_EQ(order, (std::vector<std::string>{"3", "2", "5", "1", "4"}));

    struct Case {
        const char* comparison;
        const char* key;
        const char* code;  // nullptr: no match
    };
    // The expected rows follow from the order abano, Roma, ROMA, ROMANO, ZOLDO. "romb" sorts after
    // ROMANO and so lands on ZOLDO, "zz" lies beyond the end, and ">" with "roma" passes over both
    // equal names to ROMANO. A seek that fails must not hinder the next one.
    for (const Case& c : std::vector<Case>{{">=", "rom", "2"}, {">=", "ROMAN", "1"}, {">=", "romb", "4"},
                                           {">=", "zz", nullptr}, {"=", "roma", "2"}, {"=", "rom", nullptr},
                                           {">", "roma", "1"}}) {
        rs.seek(c.comparison, std::string(c.key));
        if (c.code) {
            ASSERT_FALSE(rs.noMatch()) << c.comparison << c.key;
            EXPECT_EQ(rs.text("COMU_COD"), c.code) << c.comparison << c.key;
        } else {
            EXPECT_TRUE(rs.noMatch()) << c.comparison << c.key;
            EXPECT_FALSE(rs.hasCurrentRow());
        }
    }
    // Seeking lands on the first of the two equal names, code 2. The next move must reach the
    // other one, code 5, rather than skip all rows with the same key; two moves back then pass
    // code 2 and reach abano, code 3.
    rs.seek(">=", std::string("ROMA"));
    rs.moveNext();
    EXPECT_EQ(rs.text("COMU_COD"), "5");
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_EQ(rs.text("COMU_COD"), "3");
}

}  // namespace
}  // namespace db

namespace db {
namespace {

// Rows as another process would count them: through a connection of its own.
std::int64_t committedRows(const std::filesystem::path& file, const char* table) {
    // A second connection sees only what has been committed, unlike the cursor's own connection,
    // which also sees its open transaction.
    sqlite3* other = nullptr;
    sqlite3_open_v2(file.string().c_str(), &other, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(other, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &st, nullptr);
    sqlite3_step(st);
    const std::int64_t n = sqlite3_column_int64(st, 0);
    // The statement has to go before the connection: sqlite3_close refuses to close while a
    // statement is still unfinalized.
    sqlite3_finalize(st);
    sqlite3_close(other);
    return n;
}

TEST_F(ReportTablesTest, AWriteBatchStoresItsRowsInOneTransaction) {
    Binding data = bind("Tabella7");
    {
        WriteBatch fill(data->database());
        for (int s = 1; s <= 3; ++s) {
            // This inner batch ends on each pass without a commit call. Its rows neither reach the
            // file by that nor get lost: they wait for the outer batch.
            WriteBatch row(data->database());  // nested batches join the outer one
            addStation(data, s, "X");
        }
        EXPECT_EQ(data->rowCount(), 3);            // the same connection sees them at once
        EXPECT_EQ(committedRows(dbFile, "Tabella7"), 0);  // nothing reached the file yet
        fill.commit();
        EXPECT_EQ(committedRows(dbFile, "Tabella7"), 3);
    }
    {
        // No commit is called here, yet the count below falls to 2: the deletion is stored when
        // the batch goes out of scope. Leaving the block is therefore no way to undo changes.
        WriteBatch removal(data->database());
        data->moveFirst();
        data->deleteCurrent();
    }
    EXPECT_EQ(committedRows(dbFile, "Tabella7"), 2);
}

// A printout removes exactly its own rows: the rows added before it, and by it meanwhile through
// another cursor's statement, stay; rows set with different fields still each take their own values.
TEST_F(ReportTablesTest, TheRowsAPrintoutAddedGoInOneDeletion) {
    Binding before = bind("Tabella7");
    addStation(before, 1, "earlier");
    Binding data = bind("Tabella7");
    // The table already holds a row, but it was added through another cursor; the number
    // remembered belongs to this record set and is still 0.
    EXPECT_EQ(data->lastAddedRow(), 0);
    addStation(data, 2, "mine");
    const std::int64_t first = data->lastAddedRow();
    data->addNew();
    data->setField("sonoseggio", std::int64_t{3});  // another spelling, other fields than the row before
    data->update();
    addStation(data, 4, "mine");
    const std::int64_t last = data->lastAddedRow();
    EXPECT_EQ(stationsInOrder(), (std::vector<std::int64_t>{1, 2, 3, 4}));
    // Puts the cursor on station 4, inside the range about to go, so that the deletion takes away
    // the current row and reading a field afterwards must fail.
    data->moveLast();
    data->deleteRows(first, last);
    EXPECT_EQ(stationsInOrder(), (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(failsWithNoCurrentRow([&] { (void)data->field("Componente"); }));
    data->moveFirst();
    EXPECT_EQ(data->text("Componente"), "earlier");
    EXPECT_TRUE(data->isNull("Qualifica"));
}

// A range that holds every row of the table empties it, however far beyond them it reaches; one
// that misses a row at either end leaves exactly that row.
TEST_F(ReportTablesTest, ARangeOfRowsTakesExactlyTheRowsInsideIt) {
    const struct {
        const char* what;
        // The three rows get consecutive numbers, say 1, 2 and 3. Offsets 1 and 0 then give the
        // range 2 to 3 and leave station 1; offsets 0 and -1 give 1 to 2 and leave station 3; 10
        // and 10 give 11 to 13, which holds no row.
        std::int64_t fromFirst, toLast;   // added to the first and to the last row's number
        std::vector<std::int64_t> left;
    } cases[] = {
        {"every row", 0, 0, {}},
        {"beyond every row", -5, 5, {}},
        {"all but the first", 1, 0, {1}},
        {"all but the last", 0, -1, {3}},
        {"none", 10, 10, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        Binding data = bind("Tabella7");
        addStation(data, 1, "a");
        const std::int64_t first = data->lastAddedRow();
        addStation(data, 2, "b");
        addStation(data, 3, "c");
        const std::int64_t last = data->lastAddedRow();
        data->moveFirst();
        data->deleteRows(first + c.fromFirst, last + c.toLast);
        EXPECT_EQ(stationsInOrder(), c.left) << c.what;
        EXPECT_EQ(data->rowCount(), static_cast<std::int64_t>(c.left.size())) << c.what;
        // The next rows go in as into a table with those rows alone.
        addStation(data, 4, "d");
        std::vector<std::int64_t> after = c.left;
        after.push_back(4);
        EXPECT_EQ(stationsInOrder(), after) << c.what;
        // Empties the table for the next case with the widest range a 64-bit number allows, so
        // both extreme bounds must be accepted as they are.
        data->deleteRows(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        EXPECT_EQ(data->rowCount(), 0) << c.what;
    }
}


// Every column of every row, as SQLite quotes it (so a text "12" and a number 12 differ), in order.
std::vector<std::vector<std::string>> storedRows(const std::filesystem::path& file, const std::string& table) {
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_stmt* st = nullptr;
    // Prepared only to learn the column names, which SQLite knows without running the statement.
    // From them the second query is built, for example SELECT quote("NDip"), quote("Nome").
    sqlite3_prepare_v2(other, ("SELECT * FROM " + table + " ORDER BY rowid").c_str(), -1, &st, nullptr);
    std::string quoted = "SELECT ";
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        quoted += std::string(c ? ", " : "") + "quote(\"" + sqlite3_column_name(st, c) + "\")";
    sqlite3_finalize(st);
    sqlite3_prepare_v2(other, (quoted + " FROM " + table + " ORDER BY rowid").c_str(), -1, &st, nullptr);
    std::vector<std::vector<std::string>> rows;
    // quote gives the word NULL for a null, so each column yields a text to copy. The copy is made
    // before the next step, which invalidates SQLite's pointers.
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    }
    sqlite3_finalize(st);
    sqlite3_close(other);
    return rows;
}

// Rows added together are stored exactly as rows added field by field: the same conversions, the
// same nulls, the later of a field named twice, whatever the mix of fields from row to row.
TEST_F(ReportTablesTest, RowsAddedTogetherAreStoredAsRowsAddedFieldByField) {
    // The first two rows name the same fields in the same order and can share one insert. The
    // third changes spelling, kinds and fields and gives an explicit null, the fourth names a
    // field twice, the fifth has no fields, and the sixth returns to the first shape after the
    // others.
    const std::vector<FieldValues> rows = {
        {{"NDip", std::int64_t{1}}, {"Nome", std::string("ROSSI MARIO")}, {"Dovuto", std::string("1.234,50")},
         {"CpDip", 12.345}, {"CompDf", core::Currency::fromRaw(123456)}},
        {{"NDip", std::int64_t{2}}, {"Nome", std::string("BIANCHI")}, {"Dovuto", std::string("0,00")},
         {"CpDip", 0.5}, {"CompDf", core::Currency::fromRaw(-1)}},
        {{"ndip", std::string("3")}, {"Nome", std::int64_t{-7}}, {"A1fer", core::Currency::fromRaw(25000)},
         {"A1fes", 3.5}, {"Dovuto", std::int64_t{12}}, {"Livello", std::monostate{}}},
        {{"Nome", std::string("first")}, {"NDip", std::int64_t{4}}, {"nome", std::string("second")}},
        {},
        {{"NDip", std::int64_t{5}}, {"Nome", std::string("D'ANGELO")}, {"Dovuto", std::string("1.234,50")},
         {"CpDip", 1.0}, {"CompDf", core::Currency::fromRaw(7)}},
    };
    Binding oneByOne = bind("Tabella3");
    for (const FieldValues& row : rows) {
        oneByOne->addNew();
        for (const auto& [name, value] : row) oneByOne->setField(name, value);
        oneByOne->update();
    }
    const auto expected = storedRows(dbFile, "Tabella3");
    // Clears the rows written one by one, whose contents are kept in expected, so that the second
    // way of adding starts on an empty table as the first did.
    oneByOne->deleteRows(1, oneByOne->lastAddedRow());

    Binding together = bind("Tabella3");
    std::vector<std::int64_t> heard;
    together->addRows(rows, [&](std::int64_t rowid) { heard.push_back(rowid); });
    EXPECT_EQ(storedRows(dbFile, "Tabella3"), expected);
    // Stops the test here on a mismatch, since back() on an empty vector is undefined.
    ASSERT_EQ(heard.size(), rows.size());
    EXPECT_EQ(heard.back(), together->lastAddedRow());
    // Consecutive numbers show that the callback hears each row once and in the order given, the
    // row without fields included.
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_EQ(heard[i], heard[i - 1] + 1);
}

// A row that cannot be stored stops the rows at it: those before it stay and were told, nothing of it
// is stored, and the record set goes on adding rows afterwards.
TEST_F(ReportTablesTest, RowsAddedTogetherStopAtTheFirstThatCannotBeStored) {
    const FieldValues good = {{"SonoSeggio", std::int64_t{1}}, {"Componente", std::string("X")}};
    // SonoSeggio takes a 16-bit number, so 70000 exceeds its limit of 32767. In the unknown-field
    // and twice-named cases the first value is good and the fault comes later, which shows that
    // nothing of a half-prepared row is stored.
    const struct {
        const char* what;
        FieldValues bad;
        DbErrorCode code;
    } cases[] = {
        {"a number too large", {{"SonoSeggio", std::int64_t{70000}}, {"Componente", std::string("Y")}}, DbErrorCode::Overflow},
        {"a text that is no number", {{"SonoSeggio", std::string("abc")}, {"Componente", std::string("Y")}}, DbErrorCode::TypeMismatch},
        {"an unknown field", {{"SonoSeggio", std::int64_t{2}}, {"Nope", std::string("Y")}}, DbErrorCode::UnknownField},
        {"a field named twice", {{"SonoSeggio", std::int64_t{2}}, {"sonoseggio", std::int64_t{70000}}}, DbErrorCode::Overflow},
    };
    for (const auto& c : cases) {
        Binding data = bind("Tabella7");
        std::vector<std::int64_t> heard;
        try {
            // The bad row stands third: the two before it are stored and heard, and the good one
            // after it is not tried, hence two numbers heard and two stations stored.
            data->addRows({good, good, c.bad, good}, [&](std::int64_t rowid) { heard.push_back(rowid); });
            ADD_FAILURE() << c.what;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.is(c.code)) << c.what;
        }
        EXPECT_EQ(heard.size(), 2u) << c.what;
        EXPECT_EQ(stationsInOrder(), (std::vector<std::int64_t>{1, 1})) << c.what;
        // Adds through the same record set right after the failure, so a value left pending from
        // the bad row, or a statement left half bound, would show here.
        data->addRows({good}, [&](std::int64_t rowid) { heard.push_back(rowid); });
        EXPECT_EQ(stationsInOrder(), (std::vector<std::int64_t>{1, 1, 1})) << c.what;
        // The first and last numbers heard span all three stored rows, so this empties the table
        // for the next case.
        data->deleteRows(heard.front(), heard.back());
    }
}

}  // namespace
}  // namespace db
