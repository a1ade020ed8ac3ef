// The payment printouts' rows laid out by their shipped report definitions, as the preview and
// the paper show them.
#include "payments/payment_printouts.h"

#include "core/paths.h"
#include "core/test_root.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/report_database.h"
#include "platform/report/report_content.h"
#include "platform/report/report_files.h"

#include <gtest/gtest.h>

namespace payments {
namespace {

using core::Currency;
using core::VersumRecord;

// Builds a document from an amount in cents: 1525 becomes 152500 raw, which is 15,25.
VersumRecord document(const char* kind, const char* son, std::int64_t cents, std::int32_t number, const char* date,
                      const char* clause) {
    VersumRecord r;
    r.set(VersumRecord::Mother, kind);
    r.set(VersumRecord::Son, son);
    // Only the pension contribution gets a rate here; the other kinds store an empty text.
    r.set(VersumRecord::Percent, std::string_view(kind) == "Coprdi" ? "%8,85" : "");
    r.set(VersumRecord::Importo, Currency::fromRaw(cents * 100));
    r.set(VersumRecord::Numero, number);
    r.set(VersumRecord::Data, date);
    r.set(VersumRecord::Sonocosi, clause);
    return r;
}

// Works on a real report database in a temporary root: a test adds rows to the tables, then lays
// out a shipped report over them and reads the resulting lines.
class PaymentPrintoutsTest : public core::testing::RootTest {
protected:
    PaymentPrintoutsTest() {
        // The shipped data has to be in place before the report database is opened from it.
        report::installShippedData(root_.path());
        database = db::Database::open(db::reportDatabasePath(core::stampeDir()));
    }
    // Adds one record per row, in the order given. A row names only the fields it fills, as the
    // totals rows do, which carry the header captions just once.
    void add(const char* table, const std::vector<printout::ReportRow>& rows) {
        db::RecordSet set(database, table);
        for (const printout::ReportRow& row : rows) {
            set.addNew();
            for (const auto& [field, value] : row) set.setField(field, value);
            set.update();
        }
    }
    // Lays out the report from what the tables hold at this moment, so all rows must be added
    // before the call.
    report::ReportContent content(const char* file) {
        return report::loadReportContent(root_.path(), file, {"COMUNE DI BORVANTIDE", core::Date{}});
    }
    // Each cell is followed by "|", the last one too, so an empty cell shows up as two bars in a
    // row.
    static std::string joined(const report::ReportLine& line) {
        std::string all;
        for (const std::string& cell : line.cells) all += cell + "|";
        return all;
    }

    std::shared_ptr<db::Database> database;
    const ReportCaptions captions{"COMUNE DI BORVANTIDE", "Politiche e Comunali", "del 5 Giugno 2024"};
};

TEST_F(PaymentPrintoutsTest, TheCompleteListShowsEachDocumentThenTheTotalsDue) {
    std::vector<printout::ReportRow> rows{
        documentRow(document("Coprdi", "Mandato di pagamento", 1525, 12, "12-06-24", "in originale e copia autenticata"),
                    captions, PaymentMode::Normal),
        documentRow(document("Inail", "", 87, 0, "31-07-24", ""), captions, PaymentMode::Normal),
    };
    // The totals go into the same table after the documents, as the printout needs them; the
    // report then splits them into a section of their own.
    for (auto& row : totalDueRows({"%8,85", "%0,35", "%23,8", "%8,5"},
                                  {"15,25", "0,87", "39,54", "14,12", "850,50", "0,87"}, captions))
        rows.push_back(std::move(row));
    add("Tabella11", rows);

    const report::ReportContent list = content("ElenVers.rpt");
    ASSERT_EQ(list.heading.size(), 2u);
    EXPECT_EQ(list.heading[0].left, "Comune di COMUNE DI BORVANTIDE");
    EXPECT_EQ(list.heading[1].left, "Elezioni Politiche e Comunali del 5 Giugno 2024");
    // The documents, then the totals due as a list of their own, each kind by its name.
    ASSERT_EQ(list.sections.size(), 2u);
    const auto& documents = list.sections[0].lines;
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(joined(documents[0]), "Contributo Previdenziale a carico dipendente|%8,85|Mandato di pagamento|12|12-06-24|"
                                    "in originale e copia autenticata|15,25|");
    // The rate is empty and the number 0 prints as an empty cell. The blanks that widen the
    // sentence to 50 characters do not show in the cell.
    EXPECT_EQ(joined(documents[1]), "INAIL||Il versamento sarà effettuato entro il||31-07-24||0,87|");
    EXPECT_EQ(list.sections[1].columns[0].heading, "Importi dovuti");
    std::vector<std::string> totals;
    for (const report::ReportLine& line : list.sections[1].lines) totals.push_back(joined(line));
    // The totals list has three columns only: the name of the kind, the rate or "-", and the
    // amount.
    EXPECT_EQ(totals, (std::vector<std::string>{"Contributo Previdenziale a carico dipendente|%8,85|15,25|",
                                                "Contributo Fondo Credito a carico dipendente|%0,35|0,87|",
                                                "Contributo Previdenziale a carico Ente|%23,8|39,54|",
                                                "IRAP  a carico Ente|%8,5|14,12|",
                                                "I.R.PE.F.|-|850,50|",
                                                "INAIL|-|0,87|"}));
}

// With no document recorded the complete list says so above the totals due, and the adjustment's
// list says so alone.
TEST_F(PaymentPrintoutsTest, AListWithoutDocumentsSaysSo) {
    // Only totals rows are added, so the documents section has nothing of its own to show.
    add("Tabella11", totalDueRows({"%8,85", "%0,35", "%23,8", "%8,5"}, {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
                                  captions));
    const report::ReportContent list = content("ElenVers.rpt");
    ASSERT_EQ(list.sections.size(), 2u);
    // The section is not left empty: its single line is the notice, and the six totals still
    // follow in the next section.
    ASSERT_EQ(list.sections[0].lines.size(), 1u);
    EXPECT_EQ(joined(list.sections[0].lines[0]), "Nessun documento di versamento registrato|");
    EXPECT_EQ(list.sections[1].lines.size(), 6u);

    // Removes the totals rows, so the adjustment's list is laid out with no row in Tabella11.
    db::RecordSet(database, "Tabella11").deleteRows(0, 1000);
    // Tabella5 alone is filled, with an institution of 60 blanks, the width of the stored name.
    add("Tabella5", {headerRow(std::string(60, ' '), "Politiche", "del 5 Giugno 2024")});
    const report::ReportContent adjustment = content("versc.rpt");
    ASSERT_EQ(adjustment.sections.size(), 1u);
    ASSERT_EQ(adjustment.sections[0].lines.size(), 1u);
    EXPECT_EQ(joined(adjustment.sections[0].lines[0]), "Nessun documento di versamento registrato|");
}

TEST_F(PaymentPrintoutsTest, TheContributionsTotalTheEmployeesAndListTheRatesAndDocuments) {
    // Two employees owing 10,00 and 5,25, so the grand total to look for is 15,25.
    for (std::int64_t cents : {1000, 525}) {
        core::EmployeeOvertimeRecord employee;
        employee.set(core::EmployeeOvertimeRecord::Nome, "ROSSI MARIO");
        employee.set(core::EmployeeOvertimeRecord::CpDip, Currency::fromRaw(cents * 100));
        add("Tabella3", {employeeRow(employee)});
    }
    core::OvertimeControlRecord control;
    // 8505000 raw is 850,50, looked for in the second section.
    control.set(core::OvertimeControlRecord::Irpef, Currency::fromRaw(8505000));
    add("Tabella4", {electionTotalsRow(control)});
    add("Tabella5", {headerRow(std::string(60, ' '), "Politiche", "del 5 Giugno 2024")});
    core::ContributionRates rates;
    // 88500 raw is 8,85, looked for in the section of the rates.
    rates.set(core::ContributionRates::ContrDip, Currency::fromRaw(88500));
    add("Tabella10", {ratesRow(rates)});
    core::EmployeeOvertimeRecord first;
    first.set(core::EmployeeOvertimeRecord::PrimoDal, "01-05-24");
    first.set(core::EmployeeOvertimeRecord::PrimoAl, "31-05-24");
    // Both dates of the second and third periods are excluded, which leaves the first period as
    // the whole span.
    for (core::TextField excluded : {core::EmployeeOvertimeRecord::SecDal, core::EmployeeOvertimeRecord::SecAl,
                                     core::EmployeeOvertimeRecord::TerDal, core::EmployeeOvertimeRecord::TerAl})
        first.set(excluded, "//");
    // May be dereferenced because the first period has both its dates; with every period excluded
    // there would be no row.
    add("Tabella6", {*periodRow(first)});
    add("Tabella11", {documentRow(document("Coprdi", "Mod. F24", 1525, 0, "16-07-24", "in originale e copia autenticata"),
                                  captions, PaymentMode::Normal)});

    const report::ReportContent printed = content("Vers.rpt");
    EXPECT_EQ(printed.title, "Allegato A - Contributi e ritenute sul lavoro straordinario");
    ASSERT_EQ(printed.heading.size(), 3u);
    EXPECT_EQ(printed.heading[1].left, "Elezioni Politiche del 5 Giugno 2024");
    EXPECT_EQ(printed.heading[2].left, "Periodo dal 01-05-24 al 31-05-24");
    ASSERT_EQ(printed.sections.size(), 4u);
    const auto& employees = printed.sections[0].lines;
    // Two employee lines and the grand total after them.
    ASSERT_EQ(employees.size(), 3u);
    EXPECT_EQ(employees[2].kind, report::LineKind::GrandTotal);
    EXPECT_NE(joined(employees[2]).find("15,25"), std::string::npos) << joined(employees[2]);
    EXPECT_NE(joined(printed.sections[1].lines[0]).find("850,50"), std::string::npos);
    EXPECT_NE(joined(printed.sections[2].lines[0]).find("8,85"), std::string::npos);
    // Position 0 means the line begins with this text; the cells after the document's name are not
    // compared.
    EXPECT_EQ(joined(printed.sections[3].lines[0]).find("Contributo Previdenziale a carico dipendente|%8,85|Mod. F24|"), 0u);
}

TEST_F(PaymentPrintoutsTest, TheAdjustmentListKeepsTheStoredNameAndSaysWhenInailIsDue) {
    // 20 characters and 40 blanks make the 60 of the stored name.
    const ReportCaptions adjustment{"COMUNE DI BORVANTIDE" + std::string(40, ' '), "Politiche", "del 5 Giugno 2024"};
    const printout::ReportRow inail = documentRow(document("Inail", "", 100, 0, "31-07-24", ""), adjustment,
                                                  PaymentMode::Adjustment);
    const printout::ReportRow order = documentRow(
        document("Coprdi", "Mod. F24", 394, 0, "16-07-24", "in originale e copia autenticata"), adjustment,
        PaymentMode::Adjustment);
    // Position 5 is "Son", after Comune, Elezioni, dataE, Mother and Percent; a field inserted
    // before it in documentRow would shift this index.
    EXPECT_EQ(std::get<std::string>(inail[5].second), "data entro la quale sarà effetuato il versamento ");
    // The 8 characters typed and 19 blanks are the 27 stored ones, not widened to 50 as in the
    // election's lists.
    EXPECT_EQ(std::get<std::string>(order[5].second), "Mod. F24" + std::string(19, ' '));
    add("Tabella5", {headerRow(adjustment.comune, adjustment.elezione, adjustment.data)});
    // The order goes in first, so the INAIL document is the second printed line, the one checked
    // below.
    add("Tabella11", {order, inail});
    const report::ReportContent printed = content("versc.rpt");
    EXPECT_EQ(printed.heading[1].left, "Elezioni Politiche del 5 Giugno 2024");
    ASSERT_EQ(printed.sections.at(0).lines.size(), 2u);
    EXPECT_NE(joined(printed.sections[0].lines[1]).find("data entro la quale"), std::string::npos);
}

}  // namespace
}  // namespace payments
