/*
 * Exercises creation, the version check and read-only opening of the report database on real
 * files. The tests that touch the disk make a ScratchFolder, place dbStampa.db in it and mostly
 * let ensureReportDatabase fill it from the shipped schema or a variant; rows then go in through a
 * Binding and are counted through a connection opened afresh. The last two tests hand schema texts
 * straight to schemaVersion and need no file. The read-only switch is not tied to one connection,
 * so the test that sets it also clears it.
 */
#include "core/read_only_data.h"
#include "platform/db/binding.h"
#include "platform/db/db_error.h"
#include "platform/db/report_database.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/db/shipped_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>

namespace db {
namespace {

std::string shippedSchema() { return readWholeFile(shippedDataDir() / "report_tables.sql"); }

// Matches only the spelling with one blank on each side of the equals sign: "user_version = 7"
// with version 2 becomes "user_version = 2". A schema written otherwise comes back unchanged and
// keeps its own version.
std::string withVersion(const std::string& schema, int version) {
    return std::regex_replace(schema, std::regex(R"(user_version = \d+)"), "user_version = " + std::to_string(version));
}

void addHeaderRow(const std::filesystem::path& file) {
    Binding header(file, "Tabella5");
    header->addNew();
    header->setField("Comune", std::string("ROMA"));
    header->update();
}

std::int64_t headerRows(const std::filesystem::path& file) {
    const auto database = Database::open(file);
    Statement& count = database->prepare("SELECT count(*) FROM Tabella5");
    count.step();
    // The count is copied out before the reset, because a column can be read only while the
    // statement stands on its row.
    const std::int64_t rows = count.columnInt(0);
    count.reset();
    return rows;
}

// Every entry of a folder with its bytes.
std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
    // The map orders entries by name, so two snapshots compare equal whatever order the folder is
    // listed in.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Data opened read-only prints all the same: every open of the file shares one copy in memory of
// it, where a printout's rows are added and seen, and nothing reaches the folder (not even
// SQLite's log or lock files).
TEST(ReportDatabase, OpenedReadOnlyItIsAPrivateCopyInMemoryAndTheFolderStaysAsItWas) {
    ScratchFolder folder;
    const auto file = folder.path() / "dbStampa.db";
    ensureReportDatabase(file, shippedSchema());
    addHeaderRow(file);
    // Taken after the first row is stored, so the snapshot already holds a database with one
    // header row.
    const auto before = filesOf(folder.path());

    // Set only now, since creating the tables and adding the first row have to reach the disk.
    core::setDataReadOnly(true);
    {
        // Lives to the end of the block, so that a connection stays open between the addition and
        // the count below, which each open the file for themselves and let it go.
        const auto held = Database::open(file);  // as the main window's bindings hold it
        addHeaderRow(file);
        // One row came from the file and one was added in memory.
        EXPECT_EQ(headerRows(file), 2);
    }
    // Names are compared as well as bytes, so a leftover log or lock file would fail here too.
    EXPECT_EQ(filesOf(folder.path()), before);
    // A failed EXPECT does not leave the test, so the switch is cleared even when a check above
    // did not hold.
    core::setDataReadOnly(false);
    // Read from the disk again: the row added while read-only is gone with the copy.
    EXPECT_EQ(headerRows(file), 1);
}

TEST(ReportDatabase, HoldsTheTwelveTablesWithTheFieldsThePrintoutsWrite) {
    ScratchFolder folder;
    const auto file = folder.path() / "dbStampa.db";
    ensureReportDatabase(file, shippedSchema());
    auto database = Database::open(file);

    // Compared in order and in exact case: Tabella10 follows Tabella9, so this is not alphabetical
    // order, and tabella12 keeps its small initial.
    const std::vector<std::string> expected = {"Tabella1", "Tabella2", "Tabella3", "Tabella4", "Tabella5", "Tabella6",
                                               "Tabella7", "Tabella8", "Tabella9", "Tabella10", "Tabella11", "tabella12"};
    std::vector<std::string> names = database->tableNames();
    // SQLite makes this table itself for AUTOINCREMENT columns; erasing does nothing when it is
    // absent.
    std::erase(names, "sqlite_sequence");
    EXPECT_EQ(names, expected);

    // The number of fields covers the whole table, while the samples name only some of its
    // columns.
    struct Expectation {
        const char* table;
        std::size_t fields;
        std::vector<std::pair<const char*, ColumnType>> samples;
    };
    // TABELLA1 and Tabella12 differ in case from the names listed above, so these lookups also
    // check that table() ignores case.
    for (const auto& e : std::vector<Expectation>{
             {"TABELLA1", 5, {{"Exqualifica", ColumnType::Text}}},
             {"Tabella3", 80, {{"Dipendenti", ColumnType::Integer16}, {"TotaleContr", ColumnType::Currency},
                               {"PentiumDal", ColumnType::Text}, {"CpIrapSecondo", ColumnType::Currency}}},
             {"Tabella4", 17, {{"datainail", ColumnType::Text}, {"MProv", ColumnType::Currency}}},
             {"Tabella7", 11, {{"CompoNum", ColumnType::Integer16}, {"onorario", ColumnType::Text}}},
             {"Tabella8", 2, {{"id", ColumnType::Integer32}, {"Seggi", ColumnType::Integer16}}},
             {"Tabella9", 58, {{"indennità", ColumnType::Currency}, {"MagIndennità", ColumnType::Currency},
                               {"Necessità1", ColumnType::Currency}, {"ConguaglioStato", ColumnType::Currency}}},
             {"Tabella10", 4, {{"foncred", ColumnType::Currency}}},
             {"Tabella11", 11, {{"id", ColumnType::Integer32}, {"Numero", ColumnType::Integer32}, {"Importo", ColumnType::Currency}}},
             {"Tabella12", 1, {{"id", ColumnType::Integer32}}}}) {
        const TableSchema& schema = database->table(e.table);
        EXPECT_EQ(schema.columns.size(), e.fields) << e.table;
        for (const auto& [field, type] : e.samples) {
            const Column* column = schema.findColumn(field);
            // ASSERT ends the test here, because the next line dereferences the column.
            ASSERT_NE(column, nullptr) << e.table << "." << field;
            EXPECT_EQ(column->type, type) << e.table << "." << field;
        }
    }
}

TEST(ReportDatabase, SameVersionKeepsTheRowsANewVersionRecreatesTheTables) {
    ScratchFolder folder;
    const auto file = folder.path() / "dbStampa.db";
    ensureReportDatabase(file, withVersion(shippedSchema(), 1));
    addHeaderRow(file);

    // Stored and wanted version are both 1 and tables exist, so the call returns before the script
    // that drops them and the row survives.
    ensureReportDatabase(file, withVersion(shippedSchema(), 1));
    EXPECT_EQ(Binding(file, "Tabella5")->rowCount(), 1);

    // A new version that also adds a field: the table comes back empty and with the new field.
    std::string changed = std::regex_replace(withVersion(shippedSchema(), 2), std::regex("DataA TEXT, DataB TEXT"),
                                             "DataA TEXT, DataB TEXT, DataC TEXT");
    ensureReportDatabase(file, changed);
    EXPECT_EQ(Binding(file, "Tabella5")->rowCount(), 0);
    // Also shows that the replacement above found its text: had it matched nothing, the schema
    // would have no DataC.
    EXPECT_NE(Database::open(file)->table("Tabella6").findColumn("DataC"), nullptr);
}

TEST(ReportDatabase, AFileThatIsNotADatabaseIsLeftAlone) {
    ScratchFolder folder;
    const auto file = folder.path() / "dbStampa.db";
    // The file must have some content, since SQLite takes a file of zero length for an empty
    // database.
    std::ofstream(file) << "the person's own notes, not a database";
    // The shipped schema does declare a version, so the error comes from the file and not from the
    // schema text.
    EXPECT_THROW(ensureReportDatabase(file, shippedSchema()), DbError);
    EXPECT_EQ(readWholeFile(file), "the person's own notes, not a database");
}

TEST(ReportDatabase, ASchemaWithoutVersionIsRefused) {
    EXPECT_THROW(schemaVersion("CREATE TABLE t (a TEXT);"), DbError);
    EXPECT_EQ(schemaVersion("-- x\nPRAGMA user_version = 17;\n"), 17);
}

// The declaration is found however SQL lets it be written, and only a whole one counts.
TEST(ReportDatabase, TheSchemaVersionIsReadFromItsDeclarationOnly) {
    const struct {
        const char* schema;
        int version;   // -1: refused
    } cases[] = {
        {"pragma USER_VERSION=3;", 3},
        {"PRAGMA\tuser_version\n=\n  42 ;", 42},
        {"CREATE TABLE pragmas (a);\nPRAGMA user_version = 5;", 5},
        {"PRAGMA journal_mode = WAL;\nPRAGMA user_version = 8;", 8},
        {"PRAGMAuser_version = 4;", -1},
        {"PRAGMA user_version = ;", -1},
        {"PRAGMA user_version;", -1},
        {"PRAGMA user_version = x1;", -1},
        {"PRAGMA user_version = 99999999999;", -1},
        {"", -1},
        {"PRAGMA", -1},
    };
    for (const auto& c : cases) {
        if (c.version < 0)
            EXPECT_THROW(schemaVersion(c.schema), DbError) << c.schema;
        else
            EXPECT_EQ(schemaVersion(c.schema), c.version) << c.schema;
    }
}

}  // namespace
}  // namespace db
