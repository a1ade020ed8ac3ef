/*
 * Checks the municipality database, the name list and the CSV parsing, mostly against the shipped
 * data. The fixture builds one database from the shipped schema and CSV, and its tests share that
 * file, which they only read. The remaining tests make their own scratch folder or feed small rows
 * written out in the test. Expected codes and counts come from the shipped data, so a change of
 * that data can call for new values here.
 */
#include "core/text_case.h"
#include "platform/db/db_error.h"
#include "platform/db/municipality_database.h"
#include "platform/db/municipality_list_file.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/db/shipped_data.h"

#include <gtest/gtest.h>

namespace db {
namespace {

// The real municipality data, built once for every test of this file.
class MunicipalityDatabaseTest : public ::testing::Test {
protected:
    // Building the database reads and inserts the whole CSV, so it is done once per suite. That
    // works because the searches open the file read-only and no test can disturb the next.
    static void SetUpTestSuite() {
        folder = new ScratchFolder;
        file = folder->path() / "Comuni.db";
        createMunicipalityDatabase(file, readWholeFile(shippedDataDir() / "municipality_tables.sql"),
                                   parseMunicipalityCsv(readWholeFile(shippedDataDir() / "comuni.csv")));
    }
    // The folder is held by pointer so that it can be deleted here, at the end of the suite, and
    // not during the destruction of statics.
    static void TearDownTestSuite() { delete folder; }

    static ScratchFolder* folder;
    static std::filesystem::path file;
};

ScratchFolder* MunicipalityDatabaseTest::folder = nullptr;
std::filesystem::path MunicipalityDatabaseTest::file;

using Prefix = PrefixSearchResult::Outcome;
using Exact = ExactSearchResult::Outcome;

// Runs the prefix search over a table of typed texts. Lower-case input must reach upper-case
// names, because the index order and the comparison after the seek both ignore case.
TEST_F(MunicipalityDatabaseTest, PrefixSearchFindsTheFirstNameInIndexOrder) {
    struct Case {
        PlaceTable table;
        const char* typed;
        Prefix outcome;
        const char* name;
        const char* province;
        const char* code;
    };
    // The FORLI' case depends on searchableRows: the prefix search takes the first of equal names,
    // so with the suppressed CB row still in the table it would return that one and not D704.
    for (const Case& c : std::vector<Case>{
             {PlaceTable::Comuni, "rom", Prefix::Found, "ROMA", "RM", "H501"},
             {PlaceTable::Comuni, "ROMA", Prefix::Found, "ROMA", "RM", "H501"},
             // FORLI' is listed twice in the data, suppressed in CB before active in FC.
             {PlaceTable::Comuni, "forl", Prefix::Found, "FORLI'", "FC", "D704"},
             {PlaceTable::Comuni, "aglie'", Prefix::Found, "AGLIE'", "TO", "A074"},
             {PlaceTable::Stati, "germ", Prefix::Found, "GERMANIA", "EE", "Z112"},
             {PlaceTable::Comuni, "romx", Prefix::Mismatch, nullptr, nullptr, nullptr},
             {PlaceTable::Stati, "romx", Prefix::Mismatch, nullptr, nullptr, nullptr},
             {PlaceTable::Comuni, "zzzz", Prefix::NoneAtOrAfter, nullptr, nullptr, nullptr}}) {
        const auto result = prefixSearch(file, c.table, c.typed);
        EXPECT_EQ(result.outcome, c.outcome) << c.typed;
        // A null name marks a case without an expected place. On a Mismatch the result does hold a
        // place, the record the seek reached, but which one it is does not matter here.
        if (c.name) {
            EXPECT_EQ(result.place.name, c.name) << c.typed;
            EXPECT_EQ(result.place.province, c.province) << c.typed;
            EXPECT_EQ(result.place.code, c.code) << c.typed;
        }
        // Only a Mismatch carries the not-listed message; NoneAtOrAfter, as for "zzzz", returns
        // before a message is set.
        if (c.outcome == Prefix::Mismatch) {
            EXPECT_EQ(result.message, c.table == PlaceTable::Stati ? "Stato non in elenco" : "Comune non in elenco");
        }
    }
}

TEST_F(MunicipalityDatabaseTest, TheCheckOfTheEntryFormsFindsTheDatabaseReadable) {
    EXPECT_EQ(checkMunicipalityDatabase(file), std::nullopt);
}

TEST_F(MunicipalityDatabaseTest, ExactSearchIsCaseSensitiveAndKeepsTheLastMatch) {
    // The blanks around the name must be trimmed before the comparison, or the exact match would
    // fail.
    auto found = exactSearch(file, PlaceTable::Comuni, "  ROMA ");
    EXPECT_EQ(found.outcome, Exact::Found);
    EXPECT_EQ(found.place.province, "RM");
    EXPECT_EQ(found.place.code, "H501");

    // ABBADIA is listed twice, first in CO (A002) then in TO (A003): the last one wins.
    found = exactSearch(file, PlaceTable::Comuni, "ABBADIA");
    EXPECT_EQ(found.place.province, "TO");
    EXPECT_EQ(found.place.code, "A003");

    // The FC row comes after the CB row in the data, so the exact search would reach D704 even
    // without the filter; it is the prefix search that needs it.
    found = exactSearch(file, PlaceTable::Comuni, "FORLI'");
    EXPECT_EQ(found.place.code, "D704");

    // The same name in another case must not match, although the prefix search accepts it.
    const auto lower = exactSearch(file, PlaceTable::Comuni, "Roma");
    EXPECT_EQ(lower.outcome, Exact::NotFound);
    EXPECT_EQ(lower.message, "Comune non in elenco");
}

TEST_F(MunicipalityDatabaseTest, PeopleBornAbroadAreFoundAmongTheStates) {
    const auto abroad = exactSearch(file, PlaceTable::Stati, "FRANCIA");
    EXPECT_EQ(abroad.outcome, Exact::Found);
    EXPECT_EQ(abroad.place.province, "EE");
    EXPECT_EQ(abroad.place.code, "Z110");

    // ARMENIA is listed twice, the active one last: both searches reach it.
    EXPECT_EQ(exactSearch(file, PlaceTable::Stati, "ARMENIA").place.code,
              prefixSearch(file, PlaceTable::Stati, "ARMENIA").place.code);

    // The two tables are searched apart: ROMA exists among the municipalities but must not turn up
    // among the states, and the message has to speak of a state.
    const auto notAState = exactSearch(file, PlaceTable::Stati, "ROMA");
    EXPECT_EQ(notAState.outcome, Exact::NotFound);
    EXPECT_EQ(notAState.message, "Stato non in elenco");
}

// The file is never created, so opening it read-only fails with SQLite's code 14, SQLITE_CANTOPEN.
// All three entry points must report that as text and let no exception out.
TEST(MunicipalityDatabase, AnUnreadableDatabaseGivesTheFasMsgText) {
    ScratchFolder folder;
    const auto missing = folder.path() / "Comuni.db";
    const auto prefix = prefixSearch(missing, PlaceTable::Comuni, "rom");
    EXPECT_EQ(prefix.outcome, Prefix::Failed);
    EXPECT_EQ(prefix.message, "FasMsg: 14 unable to open database file");
    const auto exact = exactSearch(missing, PlaceTable::Stati, "FRANCIA");
    EXPECT_EQ(exact.outcome, Exact::Failed);
    // rfind with position 0 tests only the start of the message, here the prefix and the error
    // number.
    EXPECT_EQ(exact.message.rfind("FasMsg: 14 ", 0), 0u);
    EXPECT_EQ(checkMunicipalityDatabase(missing), "FasMsg: 14 unable to open database file");
    EXPECT_FALSE(std::filesystem::exists(missing));  // a search never creates the database
}

TEST(MunicipalityList, ActiveItalianMunicipalitiesInNameOrderAsBlankPaddedRecords) {
    ScratchFolder folder;
    const auto file = folder.path() / "Comuni.dat";
    const auto rows = parseMunicipalityCsv(readWholeFile(shippedDataDir() / "comuni.csv"));
    writeMunicipalityListFile(file, rows);
    const std::string bytes = readWholeFile(file);
    // 7899 records of 60 bytes make 473940 bytes. This is an ASSERT because the loop below cuts
    // records by position, and substr would throw past the end of a shorter file.
    ASSERT_EQ(bytes.size(), 7899u * 60u);
    auto record = [&](std::size_t i) { return bytes.substr(i * 60, 60); };
    // The name has 11 characters, and 49 blanks fill the record to 60.
    EXPECT_EQ(record(0), "ABANO TERME" + std::string(49, ' '));  // ABANO BAGNI is suppressed
    std::string previous;
    bool sawRoma = false;
    for (std::size_t i = 0; i < 7899; ++i) {
        const std::string name = record(i);
        // No name may sort before the one ahead of it; equal names are allowed. The first is
        // compared with an empty string, which passes.
        EXPECT_FALSE(core::lessIgnoringCase(name, previous)) << name;
        // The blank after ROMA makes this match the whole name and not a longer one that begins
        // the same way.
        sawRoma = sawRoma || name.rfind("ROMA ", 0) == 0;
        EXPECT_NE(name.rfind("FRANCIA", 0), 0u);
        previous = name;
    }
    EXPECT_TRUE(sawRoma);
}

TEST(MunicipalitySource, SuppressedTwinsOfActiveNamesAreLeftOut) {
    // Only D703 goes: it is suppressed and D704 is an active Italian row of the same name. A002
    // and A003 are both suppressed, with no active twin, so both stay. Z000 stays because "EE"
    // makes it foreign, a different kind from D704. The two CASTRO rows are both active.
    const auto kept = searchableRows({{"A002", "CO", "ABBADIA", false},
                                      {"A003", "TO", "ABBADIA", false},
                                      {"D703", "CB", "FORLI'", false},
                                      {"D704", "FC", "FORLI'", true},
                                      {"Z000", "EE", "FORLI'", false},
                                      {"B001", "BG", "CASTRO", true},
                                      {"B002", "LE", "CASTRO", true}});
    std::vector<std::string> codes;
    for (const auto& row : kept) codes.push_back(row.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"A002", "A003", "D704", "Z000", "B001", "B002"}));
}

TEST(MunicipalitySource, MalformedLinesAreReportedWithTheirNumber) {
    // Windows line ends are accepted, and the heading does not count as a row.
    EXPECT_EQ(parseMunicipalityCsv("code;province;name;active\r\nH501;RM;ROMA;1\r\n").size(), 1u);
    // One input for each kind of defect: a line with three fields, a flag other than 0 or 1, and a
    // wrong heading.
    for (const char* bad : {"code;province;name;active\nH501;RM;ROMA\n", "code;province;name;active\nH501;RM;ROMA;2\n",
                            "wrong heading\n"}) {
        try {
            parseMunicipalityCsv(bad);
            // Reached only if the parser lets the bad text pass.
            ADD_FAILURE() << bad;
        } catch (const DbError& e) {
            EXPECT_NE(std::string(e.what()).find("riga"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace db
