/*
 * Exercises report definitions from text to printed cell, with the parser as the common path:
 * definitions come either from the .rpt files that ship with the program or from short texts
 * written in the tests, and the parsed structure is then compared member by member. Broken input
 * must end in a ReportDefinitionError carrying the line to look at, never in a half-filled
 * definition. The names in the definitions are also held against a report database built from the
 * schema that ships beside them, so layouts and tables cannot drift apart. Each test builds its
 * own data; those that need files or a database use a scratch folder.
 */
#include "platform/report/report_definition.h"

#include "platform/db/report_database.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/db/shipped_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace report {
namespace {

// Reads the real tariffe.rpt, so changing the title, the heading, or the order or format of the
// columns in that file means changing this test too.
TEST(ReportDefinition, TheTariffPrintoutShowsTheFiveFieldsOfTabella1) {
    const auto definition = loadReportDefinition(db::shippedDataDir() / "reports" / "tariffe.rpt");
    EXPECT_EQ(definition.title, "Compensi orari per lavoro straordinario dei dipendenti");
    // Asserted rather than expected, because the lines below index tables[0] and would read past
    // an empty vector.
    ASSERT_EQ(definition.tables.size(), 1u);
    EXPECT_EQ(definition.tables[0].table, "Tabella1");
    std::vector<std::string> fields;
    // Collected in definition order, so the comparison fixes the sequence of the columns as well
    // as their names.
    for (const auto& c : definition.tables[0].columns) fields.push_back(c.field);
    EXPECT_EQ(fields, (std::vector<std::string>{"Categoria", "Exqualifica", "Diurno", "FestNo", "NottFe"}));
    EXPECT_EQ(definition.tables[0].columns[2].heading, "Feriale\ndiurno");
    EXPECT_TRUE(definition.tables[0].columns[1].optional);
    // Starts at the third column: the first two, Categoria and Exqualifica, hold no amounts.
    for (std::size_t c = 2; c < 5; ++c) EXPECT_EQ(definition.tables[0].columns[c].format, ColumnFormat::Amount);
    ASSERT_EQ(definition.heading.size(), 1u);
    EXPECT_EQ(definition.heading[0].left, "Comune di {institution}");
    EXPECT_EQ(definition.heading[0].right, "Stampato il {print date}");
}

// A definition that cannot be read, missing or a folder standing under its name, is told as
// unreadable, naming the file; it is never taken for an empty definition.
TEST(ReportDefinition, ADefinitionThatCannotBeReadIsToldSo) {
    db::ScratchFolder folder;
    // Gives the two names different failures: seggi.rpt exists but is a folder, while tariffe.rpt
    // is not there at all.
    std::filesystem::create_directory(folder.path() / "seggi.rpt");
    for (const char* name : {"seggi.rpt", "tariffe.rpt"}) {
        SCOPED_TRACE(name);
        try {
            loadReportDefinition(folder.path() / name);
            // Reached only when the load returns normally, which would mean that an unreadable
            // file passed for a definition.
            ADD_FAILURE() << "read as a definition";
        } catch (const ReportDefinitionError& e) {
            // Searched for rather than compared whole, because the exception puts "riga 0: " in
            // front of the message, 0 standing for a file that was never read.
            EXPECT_NE(std::string(e.what()).find("File non leggibile: " + (folder.path() / name).string()),
                      std::string::npos)
                << e.what();
        }
    }
}

// Guards the agreement between the layouts and report_tables.sql: renaming a field in the schema
// without its .rpt file fails here, with the trace naming the definition at fault.
TEST(ReportDefinition, EveryShippedDefinitionNamesOnlyTablesAndFieldsOfTheReportDatabase) {
    db::ScratchFolder folder;
    const auto file = folder.path() / "dbStampa.db";
    db::ensureReportDatabase(file, db::readWholeFile(db::shippedDataDir() / "report_tables.sql"));
    auto database = db::Database::open(file);
    // Counted so that an empty reports folder, where the loop checks nothing, cannot pass as
    // success.
    int definitions = 0;
    for (const auto& entry : std::filesystem::directory_iterator(db::shippedDataDir() / "reports")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++definitions;
        EXPECT_EQ(missingNames(loadReportDefinition(entry.path()), *database), std::vector<std::string>{});
    }
    EXPECT_GT(definitions, 0);

    // Tabella1 exists and only its field Nope is missing, so the field is told with its table.
    // Tabella99 is missing as a whole and is told once, without a further entry for its column x.
    const auto wrong = parseReportDefinition("title: t\ntable: Tabella1\ncolumn: Categoria | c | text\n"
                                             "column: Nope | n | text\ntable: Tabella99\ncolumn: x | x | text\n");
    EXPECT_EQ(missingNames(wrong, *database), (std::vector<std::string>{"Tabella1.Nope", "Tabella99"}));
}

// One text uses most of the keywords of a grouped table together; labelled lines, filters and
// names are not part of it.
TEST(ReportDefinition, EveryFeatureOfTheFormatIsRead) {
    const auto d = parseReportDefinition("# members of the stations\n"
                                         "title: Componenti dei seggi\n"
                                         "orientation: landscape\n"
                                         "heading: Comune di {institution} | Stampato il {print date}\n"
                                         "heading: Elezione {Tabella5.Elezione}\n"
                                         "table: Tabella7\n"
                                         "group: SonoSeggio | Seggio n. | page\n"
                                         "column: Componente | Cognome e nome | text | 40%\n"
                                         "column: Data       | Data di\\nnascita | date\n"
                                         "column: CompoNum   | N. | whole | 5%\n"
                                         "column: Qualifica  | Qualifica | text | 15% | optional\n"
                                         "column: onorario   | Onorario | amount\n"
                                         "sum: onorario, CompoNum\n"
                                         "group total: Totale del seggio\n"
                                         "grand total: Totale generale\n");
    EXPECT_EQ(d.title, "Componenti dei seggi");
    EXPECT_EQ(d.orientation, Orientation::Landscape);
    ASSERT_EQ(d.heading.size(), 2u);
    EXPECT_EQ(d.heading[0].left, "Comune di {institution}");
    EXPECT_EQ(d.heading[0].right, "Stampato il {print date}");
    // A heading line without "|" is all left side.
    EXPECT_EQ(d.heading[1].right, "");
    ASSERT_EQ(d.tables.size(), 1u);
    const ReportTableView& t = d.tables[0];
    // The group is optional and is dereferenced just below, so the test has to stop here when it
    // is absent.
    ASSERT_TRUE(t.group);
    EXPECT_EQ(t.group->field, "SonoSeggio");
    EXPECT_EQ(t.group->label, "Seggio n.");
    EXPECT_EQ(t.group->breakKind, GroupBreak::Page);
    ASSERT_EQ(t.columns.size(), 5u);
    // The definition holds a backslash and an "n" as two characters, which the parser turns into a
    // real line break.
    EXPECT_EQ(t.columns[1].heading, "Data di\nnascita");
    EXPECT_EQ(t.columns[1].format, ColumnFormat::Date);
    EXPECT_DOUBLE_EQ(t.columns[0].width, 0.4);
    // No share given is kept as 0. The shares given are 40%, 5% and 15%, so the two columns
    // without one, Data and onorario, have the remaining 40% to divide.
    EXPECT_EQ(t.columns[1].width, 0);
    EXPECT_TRUE(t.columns[3].optional);
    EXPECT_FALSE(t.columns[4].optional);
    // The order is that of the sum line, not of the columns, where CompoNum comes before onorario.
    EXPECT_EQ(t.sums, (std::vector<std::string>{"onorario", "CompoNum"}));
    EXPECT_EQ(t.groupTotalLabel, "Totale del seggio");
    EXPECT_EQ(t.grandTotalLabel, "Totale generale");
    EXPECT_EQ(alignmentOf(ColumnFormat::Amount), Alignment::Right);
    EXPECT_EQ(alignmentOf(ColumnFormat::Whole), Alignment::Right);
    EXPECT_EQ(alignmentOf(ColumnFormat::Date), Alignment::Centre);
    EXPECT_EQ(alignmentOf(ColumnFormat::Text), Alignment::Left);

    // Three placeholders but two results: {print date} has no "Table.Field" form and is left out.
    const auto fields = fieldPlaceholders("Elezione {Tabella5.Elezione} del {Tabella5.Data} {print date}");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1].table, "Tabella5");
    EXPECT_EQ(fields[1].field, "Data");
}

TEST(ReportDefinition, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        std::size_t line;
    };
    // Two width cases show the joint check: 60% and 50% make 110%, more than the page, and 100%
    // beside a column without a share leaves that column nothing. The total cases refuse a sum
    // over a text column or over the first column, a sum with no total line to print it, a total
    // line with nothing summed, and a group total without a group.
    for (const Case& c : std::vector<Case>{
             {"title: t\ncolumn: a | b | text\n", 2},
             {"title: t\ntable: T\ncolumn: a | b\n", 3},
             {"title: t\ntable: T\ncolumn: a | b | #.##\n", 3},
             {"# comment\ntitle: t\ntitle: u\n", 3},
             {"title: t\ntable: T\nwidth: 3\n", 3},
             {"title t\n", 1},
             {"table: T\ncolumn: a | b | text\n", 2},
             {"title: t\ntable: T\n", 2},
             {"title: t\ntable: T\ncolumn: a | b | text | 25\n", 3},
             {"title: t\ntable: T\ncolumn: a | b | text | 0%\n", 3},
             {"title: t\ntable: T\ncolumn: a | b | text | 20% | hidden\n", 3},
             {"title: t\ntable: T\ncolumn: a | b\\nc\\nd | text\n", 3},
             {"title: t\norientation: sideways\n", 2},
             {"title: t\nheading: {nobody}\n", 2},
             {"title: t\nheading: {institution\n", 2},
             {"title: t\nheading: a | b | c\n", 2},
             {"title: t\ngroup: a | b\n", 2},
             {"title: t\ntable: T\ngroup: a | b | sometimes\n", 3},
             // What a table's lines say together is checked at its table line.
             {"title: t\ntable: T\ncolumn: a | b | text | 60%\ncolumn: c | d | text | 50%\n", 2},
             {"title: t\ntable: T\ncolumn: a | b | text | 100%\ncolumn: c | d | text\n", 2},
             {"title: t\ntable: T\ncolumn: a | b | text\ncolumn: c | d | text\nsum: c\ngrand total: T\n", 2},
             {"title: t\ntable: T\ncolumn: a | b | amount\ncolumn: c | d | amount\nsum: a\ngrand total: T\n", 2},
             {"title: t\ntable: T\ncolumn: a | b | text\ncolumn: c | d | amount\nsum: c\n", 2},
             {"title: t\ntable: T\ncolumn: a | b | text\ncolumn: c | d | amount\ngrand total: T\n", 2},
             {"title: t\ntable: T\ncolumn: a | b | text\ncolumn: c | d | amount\nsum: c\ngroup total: T\n", 2},
             {"title: t\ntable: T\ncolumn: a | b | text\nsum: x\ngrand total: T\ntable: U\ncolumn: a | b | text\n", 2},
             {"title: t\nlines: T\ncolumn: a | b | text\ncolumn: c | d | amount\nsum: c\ngrand total: T\n", 2},
             {"title: t\nlines: T\ncolumn: a | b | text\ngroup: a | b\n", 2},
             {"title: t\ntable: T\ncolumn: a, b | c | amount\n", 3},
             {"title: t\ntable: T\nvalues: A | B\n", 3},
             {"title: t\nlines: T\nvalues: A\ncolumn: a, b | c | amount\n", 2},
             {"title: t\nlines: T\ncolumn: a, , b | c | amount\n", 3},
             {"title: t\nlines:\n", 2},
             // Names follow a column; a filter is a field that holds a value or none.
             {"title: t\ntable: T\nname: a | b\n", 3},
             {"title: t\ntable: T\ncolumn: a | b | text\nname: a\n", 4},
             {"title: t\ntable: T\ncolumn: a | b | text\nwhere: a | sometimes\n", 4},
             {"title: t\ntable: T\ncolumn: a | b | text\nwhere: a | filled\nwhere: a | empty\n", 5},
             {"title: t\ntable: T\ncolumn: a | b | text\nempty:\n", 4},
             {"title: t\nlines: T\ncolumn: a | b | text\nempty: nulla\n", 2},
             {"title: t\nlines: T\ncolumn: a | b | text\nwhere: a | filled\n", 2},
             // A sum of the lines above belongs to labelled lines of numbers.
             {"title: t\ntable: T\ncolumn: sum | b | amount\n", 2},
             {"title: t\nlines: T\ncolumn: a, sum | b | text\n", 2}}) {
        try {
            parseReportDefinition(c.text);
            ADD_FAILURE() << c.text;
        } catch (const ReportDefinitionError& e) {
            // Only the line is compared; the message is printed on a mismatch to tell which rule
            // refused the text.
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
        }
    }
}

TEST(ReportDefinition, CellsAreShownInTheirColumnFormat) {
    struct Case {
        ColumnFormat format;
        db::Value value;
        const char* shown;
    };
    // Raw currency counts ten-thousandths: 12345000 is 1234.5 and shows as "1.234,50", and 125000
    // is 12.5, which a whole column rounds up to "13". Text that is not a date, such as "//",
    // passes through a date column unchanged, while "5/6/22" gains its zeros and dashes. Blanks at
    // the end are dropped, but those in front of a text stay. A null shows as nothing, and so does
    // zero in WholeOrBlank, though not in Whole.
    for (const Case& c : std::vector<Case>{
             {ColumnFormat::Amount, core::Currency::fromRaw(12345000), "1.234,50"},
             {ColumnFormat::Amount, std::int64_t{3}, "3,00"},
             {ColumnFormat::Amount, std::string("1.234,50"), "1.234,50"},   // as the table holds it
             {ColumnFormat::Amount, std::monostate{}, ""},
             {ColumnFormat::WholeOrBlank, std::int64_t{0}, ""},
             {ColumnFormat::WholeOrBlank, std::int64_t{12}, "12"},
             {ColumnFormat::Whole, std::int64_t{0}, "0"},
             {ColumnFormat::Whole, core::Currency::fromRaw(125000), "13"},
             {ColumnFormat::Date, std::string("5/6/22"), "05-06-22"},
             {ColumnFormat::Date, std::string("//"), "//"},
             {ColumnFormat::Text, std::string("  D'ANGELO  "), "  D'ANGELO"},
             {ColumnFormat::Amount, std::string("1.234,50   "), "1.234,50"}}) {
        EXPECT_EQ(formatCell(c.format, c.value), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace report
