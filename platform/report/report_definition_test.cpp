#include "platform/report/report_definition.h"

#include "platform/db/report_database.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/db/shipped_data.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(ReportDefinition, TheTariffPrintoutShowsTheFiveFieldsOfTabella1) {
    const auto definition = loadReportDefinition(db::shippedDataDir() / "reports" / "tariffe.rpt");
    EXPECT_EQ(definition.title, "Compensi orari per lavoro straordinario dei dipendenti");
    ASSERT_EQ(definition.tables.size(), 1u);
    EXPECT_EQ(definition.tables[0].table, "Tabella1");
    std::vector<std::string> fields;
    for (const auto& c : definition.tables[0].columns) fields.push_back(c.field);
    EXPECT_EQ(fields, (std::vector<std::string>{"Categoria", "Exqualifica", "Diurno", "FestNo", "NottFe"}));
    EXPECT_EQ(definition.tables[0].columns[2].heading, "Feriale diurno");
}

TEST(ReportDefinition, EveryShippedDefinitionNamesOnlyTablesAndFieldsOfTheReportDatabase) {
    db::ScratchFolder folder;
    const auto file = folder.path() / "dbStampa.db";
    db::ensureReportDatabase(file, db::readWholeFile(db::shippedDataDir() / "report_tables.sql"));
    auto database = db::Database::open(file);
    int definitions = 0;
    for (const auto& entry : std::filesystem::directory_iterator(db::shippedDataDir() / "reports")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++definitions;
        EXPECT_EQ(missingNames(loadReportDefinition(entry.path()), *database), std::vector<std::string>{});
    }
    EXPECT_GT(definitions, 0);

    const auto wrong = parseReportDefinition("title: t\ntable: Tabella1\ncolumn: Categoria | c | text\n"
                                             "column: Nope | n | text\ntable: Tabella99\ncolumn: x | x | text\n");
    EXPECT_EQ(missingNames(wrong, *database), (std::vector<std::string>{"Tabella1.Nope", "Tabella99"}));
}

TEST(ReportDefinition, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        std::size_t line;
    };
    for (const Case& c : std::vector<Case>{
             {"title: t\ncolumn: a | b | text\n", 2},
             {"title: t\ntable: T\ncolumn: a | b\n", 3},
             {"title: t\ntable: T\ncolumn: a | b | #.##\n", 3},
             {"# comment\ntitle: t\ntitle: u\n", 3},
             {"title: t\ntable: T\nwidth: 3\n", 3},
             {"title t\n", 1},
             {"table: T\ncolumn: a | b | text\n", 2},
             {"title: t\ntable: T\n", 2}}) {
        try {
            parseReportDefinition(c.text);
            ADD_FAILURE() << c.text;
        } catch (const ReportDefinitionError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
        }
    }
}

TEST(ReportDefinition, CellsAreShownInTheirColumnFormat) {
    EXPECT_EQ(formatCell(ColumnFormat::Amount, core::Currency::fromRaw(12345000)), "1.234,50");
    EXPECT_EQ(formatCell(ColumnFormat::Amount, std::int64_t{3}), "3,00");
    EXPECT_EQ(formatCell(ColumnFormat::WholeOrBlank, std::int64_t{0}), "");
    EXPECT_EQ(formatCell(ColumnFormat::WholeOrBlank, std::int64_t{12}), "12");
    EXPECT_EQ(formatCell(ColumnFormat::Text, std::string("D'ANGELO  ")), "D'ANGELO  ");
    EXPECT_EQ(formatCell(ColumnFormat::Amount, std::monostate{}), "");
}

}  // namespace
}  // namespace report
