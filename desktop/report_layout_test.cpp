// Every report definition the program ships, laid out with the widest values its fields take at
// the largest elections: no value of a row or a total wraps or runs out of its column, and a long
// name leaves a gap before the column after it.
#include "desktop/report_data_root_fixture.h"
#include "desktop/report_page_painter.h"
#include "platform/db/record_set.h"
#include "platform/db/shipped_data.h"
#include "platform/report/report_content.h"
#include "platform/report/report_definition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The widest texts of the text fields, as long as the people, codes and clauses they hold come:
// long double surnames (no longer than the employees' and members' names that made printouts wrap), fiscal codes of the broadest letters, every payment kind and copy clause.
// A row takes the values of its field by turns, so that every one of them is laid out.
const std::map<std::string, std::vector<std::string>> kWidestTexts = {
    {"Nome", {"DE ROSA SCARAMUZZINO MARIA", "GRECO MARCO"}},
    {"Componente", {"DELLE PIANE SCARAMUZZINO ANNAMARIA", "D'ALESSANDRO MARIAGRAZIA"}},
    {"Indirizzo", {"VIA VITTORIO EMANUELE II 123/B", "PIAZZA MADONNA DELLE GRAZIE 12"}},
    {"Qualifica", {"Presidente", "Segretario", "Scrutatore"}},
    {"Partecipazione", {"SI", "NO"}},
    {"CodiceFiscale", {"GRCMRC60A01A794G", "MWMWMW80M41M999W"}},
    {"Categoria", {"D7", "B8", "C1"}},
    {"Exqualifica", {"D6", "B3"}},
    {"Mother", {"Coprdi", "Cofocrdi", "Copren", "Coirap", "Irpef", "Inail", "Inps"}},
    {"Percent", {"100,00", "23,80"}},
    {"Son", {"Mandato di pagamento", "Mod. F24"}},
    {"Sonocosi", {"in originale e copia autenticata", "in duplice copia autenticata"}},
};

// Tariffs and rates: at most hundreds; a row's amount (an employee's overtime, a member's fee, a
// payment) at most thousands, whose totals over the rows of a list reach hundreds of thousands; a
// one-row table's amounts (a statement, the withholdings) millions.
const std::set<std::string> kTariffsAndRates = {"CompDf", "CompNof", "CompNef", "Diurno", "FestNo", "NottFe",
                                                "ContrPrev", "IrapEnte", "ContrDip", "foncred"};
constexpr int kListRows = 101;                         // 101 rows of the row amount total 999.999,99
constexpr const char* kRowAmount = "9.900,99";
constexpr const char* kLineAmount = "999.999,99";
constexpr const char* kTariff = "999,99";
constexpr const char* kEmployeeNumber = "20000";       // the largest election's employees
constexpr const char* kDocumentNumber = "99999";
constexpr const char* kHours = "9999";
constexpr const char* kDate = "28-12-24";

// The widest value of a field in row `row`; empty when the field's widest value is not known.
std::string widestValue(const report::ReportColumn& column, const std::string& field, bool oneRow, int row) {
    if (const auto found = kWidestTexts.find(field); found != kWidestTexts.end())
        return found->second[static_cast<std::size_t>(row) % found->second.size()];
    switch (column.format) {
    case report::ColumnFormat::Amount:
        return kTariffsAndRates.contains(field) ? kTariff : oneRow ? kLineAmount : kRowAmount;
    case report::ColumnFormat::Whole: return field == "CompoNum" ? "99" : kEmployeeNumber;
    case report::ColumnFormat::WholeOrBlank: return field == "Numero" ? kDocumentNumber : kHours;
    case report::ColumnFormat::Date: return kDate;
    case report::ColumnFormat::Text: break;
    }
    return {};
}

class ReportLayout : public ReportDataRootFixture {
protected:
    // Fills every table the definition prints with rows of the widest values; a table listed with
    // and without a value in a field gets rows of both. Returns the fields whose widest value is not known.
    std::vector<std::string> fillWidest(const report::ReportDefinition& definition) {
        std::vector<std::string> unknown;
        std::set<std::string> filled;
        for (const report::ReportTableView& view : definition.tables) database_->execScript("DELETE FROM " + view.table);
        for (const report::ReportTableView& view : definition.tables) {
            if (!filled.insert(view.table).second) continue;
            std::vector<std::pair<const report::ReportColumn*, std::string>> fields;
            std::set<std::string> filterFields;
            for (const report::ReportTableView& other : definition.tables)
                if (other.table == view.table) {
                    for (const report::ReportColumn& column : other.columns) {
                        fields.emplace_back(&column, column.field);
                        for (const std::string& more : column.moreFields)
                            if (more != report::kSumOfLinesAbove) fields.emplace_back(&column, more);
                    }
                    if (other.filter) filterFields.insert(other.filter->field);
                }
            const int rows = view.labelledLines ? 1 : kListRows;
            db::RecordSet table(database_, view.table);
            for (const bool withFilterFields : {true, false}) {
                if (!withFilterFields && filterFields.empty()) break;
                for (int row = 0; row < rows; ++row) {
                    table.addNew();
                    for (const auto& [column, field] : fields) {
                        if (!withFilterFields && filterFields.contains(field)) continue;
                        const std::string value = widestValue(*column, field, view.labelledLines, row);
                        if (value.empty()) {
                            unknown.push_back(field);
                            continue;
                        }
                        table.setField(field, value);
                    }
                    table.update();
                }
            }
        }
        return unknown;
    }
};

TEST_F(ReportLayout, NoShippedReportWrapsOrCutsItsWidestValues) {
    std::vector<fs::path> files;
    // As they ship: a data root gets each one as its report is first run.
    for (const auto& entry : fs::directory_iterator(db::shippedDataDir() / "reports"))
        if (entry.path().extension() == ".rpt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 40u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const report::ReportDefinition definition = report::loadReportDefinition(file);
        EXPECT_EQ(fillWidest(definition), std::vector<std::string>{}) << "fields without a widest value";
        const report::ReportContent content =
            report::readReportContent(definition, database_, {"COMUNE DI SAN GIOVANNI", core::Date{2024, 12, 28}});
        const ReportPagePainter pages(content);
        QStringList overflowing = pages.valuesThatDoNotFit();
        overflowing.removeDuplicates();
        EXPECT_EQ(overflowing.join(QStringLiteral(" | ")).toStdString(), "");
        QStringList runningOn = pages.valuesRunningOn();
        runningOn.removeDuplicates();
        EXPECT_EQ(runningOn.join(QStringLiteral(" | ")).toStdString(), "") << "no gap before the next column";
    }
}

}  // namespace
}  // namespace desktop
