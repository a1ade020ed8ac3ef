/*
 * These tests check what a report contains, not how it is drawn: definition text is parsed, read
 * against a real database file, and the resulting headings, sections, columns and lines are
 * compared with literal values. The fixture creates the report tables, the add helpers put in
 * rows, and read() runs parser and reader together, so a wrong result can come from either. Rows
 * must be stored before read() is called, because the content it returns reflects the tables at
 * that moment; several tests read twice to show what new rows change. The last test goes through
 * readSplitReportContents instead and gets a list of reports.
 */
#include "platform/report/report_content.h"

#include "platform/db/record_set.h"
#include "platform/db/report_database.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/db/shipped_data.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using Cells = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test, so the constructor gives each one its own
// folder and database file. Several tests count on that: they expect a table to have no rows until
// they add some.
class ReportContentTest : public ::testing::Test {
protected:
    ReportContentTest() {
        const auto file = folder_.path() / "dbStampa.db";
        // The tables come from the shipped script, not from a schema written here, so the table
        // and field names used in the definitions below have to exist in that script.
        db::ensureReportDatabase(file, db::readWholeFile(db::shippedDataDir() / "report_tables.sql"));
        database_ = db::Database::open(file);
    }

    // The fee goes in as text and comes out as text: a row prints it just as it was given, while
    // totals parse it and write it afresh. That is why "50" stays "50" in a row but becomes
    // "50,00" in the total.
    void addMember(std::int64_t station, const std::string& name, const std::string& fee) {
        db::RecordSet rows(database_, "Tabella7");
        rows.addNew();
        rows.setField("SonoSeggio", station);
        rows.setField("Componente", name);
        rows.setField("onorario", fee);
        rows.update();
    }
    // Raw currency counts ten-thousandths, so 12345000 is 1.234,50 and 150000 is 15,00. Numero is
    // left unset, which puts these payments on the "empty" side of a filter on that field.
    void addPayment(const std::string& what, std::int64_t raw) {
        db::RecordSet rows(database_, "Tabella11");
        rows.addNew();
        rows.setField("Mother", what);
        rows.setField("Importo", core::Currency::fromRaw(raw));
        rows.update();
    }

    // Parses and reads afresh on each call, so a second call with the same definition sees rows
    // added since the first. The institution is padded with 56 blanks to 60 characters, as a
    // fixed-width field would be; a heading that printed them would fail the comparison with
    // "Comune di ROMA".
    ReportContent read(std::string_view definition) {
        return readReportContent(parseReportDefinition(definition), database_, {"ROMA" + std::string(56, ' '), {2026, 12, 14}});
    }

    // Declared before database_ on purpose: members are destroyed in reverse order, so the fixture
    // lets go of its database handle before the folder that holds the file is destroyed.
    db::ScratchFolder folder_;
    std::shared_ptr<db::Database> database_;
};

// Reduces a section to kind and cells so that a whole list can be compared at once and a failure
// shows all of it. The page flag of a line is dropped here, so a test that cares about it has to
// look at section.lines directly.
std::vector<std::pair<LineKind, Cells>> linesOf(const ReportSection& section) {
    std::vector<std::pair<LineKind, Cells>> lines;
    for (const auto& line : section.lines) lines.emplace_back(line.kind, line.cells);
    return lines;
}

// Groups, their totals and the grand total in one list: 100,50 + 1.000,00 gives 1.100,50 for
// station 1, 50 gives 50,00 for station 2, and the two together 1.150,50.
TEST_F(ReportContentTest, RowsAreGroupedByStationWithATotalPerGroupAndAtTheEnd) {
    addMember(1, "ROSSI", "100,50");
    addMember(1, "BIANCHI", "1.000,00");
    addMember(2, "VERDI", "50");
    const auto content = read("title: Componenti\n"
                              "table: Tabella7\n"
                              "group: SonoSeggio | Seggio n. | page\n"
                              "column: Componente | Componente | text\n"
                              "column: onorario | Onorario | amount | 30%\n"
                              "sum: onorario\n"
                              "group total: Totale del seggio\n"
                              "grand total: Totale generale\n");
    // ASSERT rather than EXPECT, because the next line indexes the vector: going on with a wrong
    // count would read past its end.
    ASSERT_EQ(content.sections.size(), 1u);
    const ReportSection& section = content.sections[0];
    EXPECT_EQ(linesOf(section), (std::vector<std::pair<LineKind, Cells>>{
                                    {LineKind::GroupHeading, {"Seggio n. 1"}},
                                    {LineKind::Row, {"ROSSI", "100,50"}},
                                    {LineKind::Row, {"BIANCHI", "1.000,00"}},
                                    {LineKind::GroupTotal, {"Totale del seggio", "1.100,50"}},
                                    {LineKind::GroupHeading, {"Seggio n. 2"}},
                                    {LineKind::Row, {"VERDI", "50"}},
                                    {LineKind::GroupTotal, {"Totale del seggio", "50,00"}},
                                    {LineKind::GrandTotal, {"Totale generale", "1.150,50"}}}));
    EXPECT_TRUE(section.lines[4].newPage);
    // One column stands to the left of the summed one, and the total's label has that one column
    // to itself.
    EXPECT_EQ(section.labelColumns, 1u);
    EXPECT_EQ(section.columns[1].alignment, Alignment::Right);
    // The first column gives no width and so takes what the others leave: 1 - 0.3 = 0.7.
    EXPECT_DOUBLE_EQ(section.columns[0].width, 0.7);
    EXPECT_DOUBLE_EQ(section.columns[1].width, 0.3);
}

// Two tables in one definition give two sections in the same order. The second has no rows, yet
// its grand total is still printed, as 0,00 and with no row line before it.
TEST_F(ReportContentTest, AmountsHeldAsCurrencyAreWrittenAndSummedAndAnEmptyTableStillTotalsZero) {
    addPayment("IRPEF", 12345000);
    addPayment("INAIL", 5);   // half a cent and less: shown rounded, summed exactly
    const auto content = read("title: t\ntable: Tabella11\ncolumn: Mother | Versamento | text\n"
                              "column: Importo | Importo | amount\nsum: Importo\ngrand total: Totale\n"
                              "table: Tabella7\ncolumn: Componente | c | text\ncolumn: onorario | o | amount\n"
                              "sum: onorario\ngrand total: Totale\n");
    // The exact sum is 12345005 raw, or 1.234,5005, which is written 1.234,50. The small payment
    // prints as 0,00 but still gets its own row.
    EXPECT_EQ(linesOf(content.sections[0]), (std::vector<std::pair<LineKind, Cells>>{
                                                {LineKind::Row, {"IRPEF", "1.234,50"}},
                                                {LineKind::Row, {"INAIL", "0,00"}},
                                                {LineKind::GrandTotal, {"Totale", "1.234,50"}}}));
    EXPECT_EQ(linesOf(content.sections[1]),
              (std::vector<std::pair<LineKind, Cells>>{{LineKind::GrandTotal, {"Totale", "0,00"}}}));
}

// Covers the three sorts of heading line: fields of the run, fields of a table, and fixed text.
// The second line also holds fixed words ("Elezione", "del"), so what decides whether it is left
// out is its fields having no value, not the finished text being empty.
TEST_F(ReportContentTest, TheHeadingTakesTheRunsFieldsAndTheFirstRowOfATable) {
    const std::string definition = "title: t\n"
                                   "heading: Comune di {institution} | Stampato il {print date}\n"
                                   "heading: Elezione {Tabella5.Elezione} del {Tabella5.Data}\n"
                                   "heading: Fisso\n"
                                   "table: Tabella1\ncolumn: Categoria | c | text\n";
    // Without a header row the election's line says nothing and is left out.
    EXPECT_EQ(read(definition).heading.size(), 2u);
    // The definition stays the same and just this row is new, so the third heading line that now
    // appears is due to the row alone.
    db::RecordSet header(database_, "Tabella5");
    header.addNew();
    // The trailing blanks matter here: the value is followed by more text, so leaving them in
    // would open a gap before "del".
    header.setField("Elezione", std::string("Politiche     "));
    header.setField("Data", std::string("05-06-22"));
    header.update();
    const auto content = read(definition);
    // The run's date is written day/month/year with four digits, while the date taken from the
    // table appears as it is stored, 05-06-22.
    ASSERT_EQ(content.heading.size(), 3u);
    EXPECT_EQ(content.heading[0].left, "Comune di ROMA");
    EXPECT_EQ(content.heading[0].right, "Stampato il 14/12/2026");
    EXPECT_EQ(content.heading[1].left, "Elezione Politiche del 05-06-22");
    EXPECT_EQ(content.heading[2].left, "Fisso");
}

// A "lines:" table turns its row on its side: each column of the definition becomes one printed
// line holding the label and the value. The doubled backslash puts the two characters \n in the
// definition; as a heading they would break the line, but in a label they come out as one space.
TEST_F(ReportContentTest, AOneRowTableIsPrintedAsLabelledLinesUnderTheListBefore) {
    addMember(1, "ROSSI", "100,50");
    const std::string definition = "title: t\n"
                                   "table: Tabella7\ncolumn: Componente | Componente | text\n"
                                   "lines: Tabella10\n"
                                   "column: ContrPrev | Contributo\\nprevidenziale | amount\n"
                                   "column: IrapEnte | IRAP | amount\n"
                                   "lines: Tabella6\ncolumn: DataA | Dal | date\ncolumn: DataB | Al | text\n";
    // Nothing in the one-row tables yet: their sections print nothing.
    auto content = read(definition);
    // A section without lines still keeps its place in the list, so sections can be matched to the
    // definition's tables by index whether or not there is data.
    ASSERT_EQ(content.sections.size(), 3u);
    EXPECT_TRUE(content.sections[1].lines.empty());

    db::RecordSet rates(database_, "Tabella10");
    // The first row gives 235000 raw = 23,50. Had the second been used, the first label would show
    // 8,50.
    for (std::int64_t raw : {235000, 85000}) {   // a second row is not printed
        rates.addNew();
        rates.setField("ContrPrev", core::Currency::fromRaw(raw));
        rates.setField("IrapEnte", core::Currency::fromRaw(85000));
        rates.update();
    }
    db::RecordSet period(database_, "Tabella6");
    period.addNew();
    // The date is stored in a loose form to show that the date format normalises it: 5/6/22 is
    // printed as 05-06-22. The other field is read as plain text and just loses its trailing
    // blanks.
    period.setField("DataA", std::string("5/6/22"));
    period.setField("DataB", std::string("30-06-22  "));
    period.update();
    content = read(definition);
    // The list table has column headings. The labelled lines below it have none, since each line
    // already carries its own label.
    EXPECT_TRUE(content.sections[0].columnHeadings);
    const ReportSection& rateLines = content.sections[1];
    EXPECT_FALSE(rateLines.columnHeadings);
    EXPECT_EQ(linesOf(rateLines), (std::vector<std::pair<LineKind, Cells>>{
                                      {LineKind::Row, {"Contributo previdenziale", "23,50"}},
                                      {LineKind::Row, {"IRAP", "8,50"}}}));
    // The values share a single column whatever their formats, and it is aligned right. The same
    // holds for the last section, where a date on its own would be centred and a text aligned
    // left.
    EXPECT_EQ(rateLines.columns[1].alignment, Alignment::Right);
    EXPECT_EQ(linesOf(content.sections[2]), (std::vector<std::pair<LineKind, Cells>>{
                                                {LineKind::Row, {"Dal", "05-06-22"}},
                                                {LineKind::Row, {"Al", "30-06-22"}}}));
    EXPECT_EQ(content.sections[2].columns[1].alignment, Alignment::Right);
}

// With "values:" each line can hold several fields, one for each named column, and the section
// gets column headings again. The label column comes first, which makes four columns for three
// values.
TEST_F(ReportContentTest, LabelledLinesWithSeveralValuesPrintThemInColumnsAndLeaveOutOptionalEmptyLines) {
    const std::string definition = "title: t\n"
                                   "lines: Tabella9\n"
                                   "values: Importo | Stato | Comune\n"
                                   "column: onorari, Stato1, Onorari1 | Onorari | amount\n"
                                   "column: cabine | Cabine | amount\n"
                                   "column: Conguaglio, Conguaglio1 | Conguaglio | amount | | optional\n"
                                   "column: acconti | Acconti | amount | | optional\n";
    db::RecordSet statement(database_, "Tabella9");
    statement.addNew();
    statement.setField("onorari", core::Currency::fromRaw(10000100));
    // Stored as text among currency fields, to show that both kinds can stand in the same line and
    // that the text is printed as it is.
    statement.setField("Stato1", std::string("500,01"));
    statement.setField("Onorari1", core::Currency::fromRaw(5000000));
    statement.setField("cabine", core::Currency::fromRaw(0));
    statement.setField("acconti", core::Currency::fromRaw(0));   // set to nothing is still a value
    statement.update();
    const ReportContent content = read(definition);
    const ReportSection& lines = content.sections.at(0);
    EXPECT_TRUE(lines.columnHeadings);
    ASSERT_EQ(lines.columns.size(), 4u);
    EXPECT_EQ(lines.columns[1].heading, "Importo");
    EXPECT_EQ(lines.columns[3].heading, "Comune");
    // The line for Cabine names one field, so its other two cells are filled with blanks to keep
    // the row as wide as the columns. Conguaglio is optional and neither of its fields was set, so
    // its line is gone; Acconti is optional too, but holds a zero and stays.
    EXPECT_EQ(linesOf(lines), (std::vector<std::pair<LineKind, Cells>>{
                                  {LineKind::Row, {"Onorari", "1.000,01", "500,01", "500,00"}},
                                  {LineKind::Row, {"Cabine", "0,00", "", ""}},
                                  {LineKind::Row, {"Acconti", "0,00", "", ""}}}));
}

// The statement's total line adds up the shares of the lines above it, whatever they are; an
// optional line left out adds nothing, and a total line whose own field is blank is left out too.
TEST_F(ReportContentTest, ATotalLineSumsEachValueColumnOfTheLinesAbove) {
    // Mixed sources again: the Stato share of the first line is text and the one of the second is
    // currency, and both have to end up in the same sum.
    db::RecordSet statement(database_, "Tabella9");
    statement.addNew();
    statement.setField("onorari", core::Currency::fromRaw(10000100));
    statement.setField("Stato1", std::string("500,01"));
    statement.setField("Onorari1", core::Currency::fromRaw(5000000));
    statement.setField("cabine", core::Currency::fromRaw(3000000));
    statement.setField("Magonorari", core::Currency::fromRaw(1000000));
    statement.setField("MagonorariB", core::Currency::fromRaw(2000000));
    // The first value of the total line is read from this field and is not computed. It is set to
    // 1.300,01, which agrees with the lines above it: 1.000,01 + 300,00.
    statement.setField("totale", core::Currency::fromRaw(13000100));
    statement.setField("acconti", core::Currency::fromRaw(1000000));
    statement.update();
    // The order of the columns is part of the test: "sum" looks upwards, so Acconti, which comes
    // after the total, adds nothing to it. The last line also asks for sums, but its own field is
    // never set, so it is left out although there are amounts above it.
    const ReportContent content = read("title: t\n"
                                       "lines: Tabella9\n"
                                       "values: Importo | Stato | Comune\n"
                                       "column: onorari, Stato1, Onorari1 | Onorari | amount\n"
                                       "column: speciale, Stato3, Speciale1 | Speciali | amount | | optional\n"
                                       "column: cabine, Magonorari, MagonorariB | Cabine | amount\n"
                                       "column: totale, sum, sum | Totale rendiconto | amount\n"
                                       "column: acconti | Acconti | amount\n"
                                       "column: differenza, sum, sum | Altro totale | amount | | optional\n");
    const ReportSection& lines = content.sections.at(0);
    // The Stato column adds 500,01 + 100,00 = 600,01 and the Comune column 500,00 + 200,00 =
    // 700,00. The total is marked GrandTotal, so it can be told from the ordinary lines even
    // though it stands between them.
    EXPECT_EQ(linesOf(lines), (std::vector<std::pair<LineKind, Cells>>{
                                  {LineKind::Row, {"Onorari", "1.000,01", "500,01", "500,00"}},
                                  {LineKind::Row, {"Cabine", "300,00", "100,00", "200,00"}},
                                  {LineKind::GrandTotal, {"Totale rendiconto", "1.300,01", "600,01", "700,00"}},
                                  {LineKind::Row, {"Acconti", "100,00", "", ""}}}));
    EXPECT_TRUE(lines.keepTogether);
}

// A payment list prints each kind by its name, the documents and the totals due apart (the totals
// have no document number), and says so when there is no document.
TEST_F(ReportContentTest, StoredCodesPrintByTheirNamesAndAFilterSplitsTheRows) {
    // The same table is listed twice with opposite filters on Numero, so a row goes to one section
    // or the other. The names are given per column and have to be repeated in the second table.
    const std::string definition = "title: t\n"
                                   "table: Tabella11\n"
                                   "where: Numero | filled\n"
                                   "empty: Nessun documento\n"
                                   "column: Mother | Versamento | text | 50%\n"
                                   "name: Coprdi | Contributo dipendente\n"
                                   "name: Irpef | I.R.PE.F.\n"
                                   "column: Importo | Importo | amount | 20%\n"
                                   "table: Tabella11\n"
                                   "where: Numero | empty\n"
                                   "column: Mother | Importi dovuti | text | 50%\n"
                                   "name: Coprdi | Contributo dipendente\n"
                                   "column: Importo | Importo | amount | 20%\n";
    // This payment has no number. It belongs to the second section and leaves the first with
    // nothing but its "empty:" text, which is printed as a line of kind GroupHeading.
    addPayment("Coprdi", 150000);
    auto content = read(definition);
    EXPECT_EQ(linesOf(content.sections.at(0)),
              (std::vector<std::pair<LineKind, Cells>>{{LineKind::GroupHeading, {"Nessun documento"}}}));
    EXPECT_EQ(linesOf(content.sections.at(1)),
              (std::vector<std::pair<LineKind, Cells>>{{LineKind::Row, {"Contributo dipendente", "15,00"}}}));

    db::RecordSet rows(database_, "Tabella11");
    // Each row tests one rule: a code with trailing blanks still finds its name, a number of 0
    // counts as filled, and a code with no "name:" line is printed as it is stored.
    for (const auto& [code, number] : std::vector<std::pair<std::string, std::int64_t>>{{"Coprdi    ", 12}, {"Irpef", 0}, {"Altro", 3}}) {
        rows.addNew();
        rows.setField("Mother", code);
        rows.setField("Numero", number);
        rows.setField("Importo", core::Currency::fromRaw(10000));
        rows.update();
    }
    content = read(definition);
    EXPECT_EQ(linesOf(content.sections.at(0)), (std::vector<std::pair<LineKind, Cells>>{
                                                   {LineKind::Row, {"Contributo dipendente", "1,00"}},
                                                   {LineKind::Row, {"I.R.PE.F.", "1,00"}},
                                                   {LineKind::Row, {"Altro", "1,00"}}}));
    // The new rows all have a number, so the second section still holds just the payment added
    // first.
    EXPECT_EQ(content.sections.at(1).lines.size(), 1u);
}

// Whether an optional column is shown is decided over the rows of the table together, so the
// number of cells in a row depends on the other rows. Cells have to be matched to section.columns,
// not to the columns of the definition.
TEST_F(ReportContentTest, AnOptionalColumnPrintsOnlyWhenSomeRowHasAValue) {
    const std::string definition = "title: t\ntable: Tabella1\n"
                                   "column: Categoria | Categoria | text | 20%\n"
                                   "column: Exqualifica | Ex qualifica | text | 20% | optional\n"
                                   "column: Diurno | Diurno | amount | 20%\n";
    const auto add = [&](const std::string& categoria, const std::string& exqualifica) {
        db::RecordSet rows(database_, "Tabella1");
        rows.addNew();
        rows.setField("Categoria", categoria);
        rows.setField("Exqualifica", exqualifica);
        rows.setField("Diurno", std::string("12,34"));
        rows.update();
    };
    // A lone dash and a field of blanks both count as having no value, so with these two rows the
    // column is not printed.
    add("D7", "-");
    add("D6", "  ");
    auto content = read(definition);
    ASSERT_EQ(content.sections[0].columns.size(), 2u);
    EXPECT_EQ(content.sections[0].lines[0].cells, (Cells{"D7", "12,34"}));
    // Its share stays unused: the others keep their widths.
    EXPECT_DOUBLE_EQ(content.sections[0].columns[0].width, 0.2);
    EXPECT_DOUBLE_EQ(content.sections[0].columns[1].width, 0.2);

    // One real value is enough to bring the column back for all the rows. The row with the dash
    // then shows an empty cell, not the dash.
    add("D5", "VIII");
    content = read(definition);
    ASSERT_EQ(content.sections[0].columns.size(), 3u);
    EXPECT_EQ(content.sections[0].lines[0].cells, (Cells{"D7", "", "12,34"}));
    EXPECT_EQ(content.sections[0].lines[2].cells, (Cells{"D5", "VIII", "12,34"}));
}

TEST_F(ReportContentTest, ASplitReportIsOneReportPerStationEachWithItsRowsItsHeadingAndItsTotal) {
    // Added out of order: a station's report keeps its rows in the order they came.
    addMember(3, "ROSSI", "100");
    // The stations arrive as 3, 1, 3, which separates order of arrival from numeric order: the
    // reports must come out as 3 and then 1.
    addMember(1, "BIANCHI", "20");
    addMember(3, "VERDI", "5");
    // This table is not the one the report is split by, so its row has to appear unchanged in both
    // reports, in the heading as well as in the labelled line.
    db::RecordSet header(database_, "Tabella5");
    header.addNew();
    header.setField("Elezione", std::string("Europee"));
    header.update();
    // The split field is given in lower case while the definition writes Tabella7 and SonoSeggio,
    // so the names have to match without regard to case.
    const auto contents = readSplitReportContents(parseReportDefinition("title: Componenti\n"
                                                                        "heading: Seggio n. {Tabella7.SonoSeggio} | {Tabella5.Elezione}\n"
                                                                        "heading: primo {Tabella7.Componente}\n"
                                                                        "table: Tabella7\n"
                                                                        "column: Componente | Componente | text\n"
                                                                        "column: onorario | Onorario | amount\n"
                                                                        "sum: onorario\n"
                                                                        "grand total: Totale\n"
                                                                        "lines: Tabella5\n"
                                                                        "column: Elezione | Elezione | text\n"),
                                                  database_, {"ROMA", {2026, 12, 14}}, {"tabella7", "sonoseggio"});
    ASSERT_EQ(contents.size(), 2u);
    // Checks one report as a whole. The second heading line shows that "first row" means the first
    // row of that station: ROSSI for 3 and BIANCHI for 1, although the table itself starts with
    // ROSSI.
    const auto expectReport = [](const ReportContent& content, const std::string& station, const std::string& first,
                                 const std::vector<std::pair<LineKind, Cells>>& lines) {
        ASSERT_EQ(content.heading.size(), 2u);
        EXPECT_EQ(content.heading[0].left, "Seggio n. " + station);
        EXPECT_EQ(content.heading[0].right, "Europee");
        EXPECT_EQ(content.heading[1].left, "primo " + first);
        ASSERT_EQ(content.sections.size(), 2u);
        EXPECT_EQ(linesOf(content.sections[0]), lines);
        EXPECT_EQ(linesOf(content.sections[1]), (std::vector<std::pair<LineKind, Cells>>{{LineKind::Row, {"Elezione", "Europee"}}}));
    };
    // The total covers the station's own rows: 100 + 5 = 105,00 here and 20,00 in the other
    // report, never 125,00.
    expectReport(contents[0], "3", "ROSSI",
                 {{LineKind::Row, {"ROSSI", "100"}}, {LineKind::Row, {"VERDI", "5"}}, {LineKind::GrandTotal, {"Totale", "105,00"}}});
    expectReport(contents[1], "1", "BIANCHI", {{LineKind::Row, {"BIANCHI", "20"}}, {LineKind::GrandTotal, {"Totale", "20,00"}}});

    // Nothing to split: no report.
    database_->execScript("DELETE FROM Tabella7");
    // With no rows there is no station value to make a report for, so the result is an empty list
    // and not one report with empty sections.
    EXPECT_TRUE(readSplitReportContents(parseReportDefinition("title: x\ntable: Tabella7\ncolumn: Componente | C | text\n"),
                                        database_, {}, {"Tabella7", "SonoSeggio"})
                    .empty());
}

}  // namespace
}  // namespace report
