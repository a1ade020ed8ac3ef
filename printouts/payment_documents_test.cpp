/*
 * Checks the refresh of stored payment documents, the rows printed from them and the period an
 * attachment covers. The fixture fills a document file with kinds that have a current total and
 * one that has none. The main test refreshes it from hand-made totals, reads it back to see that
 * only amounts moved, then prints it with both `Son` widths. The period cases need no file and
 * work on an employee record in memory.
 */
#include "printouts/payment_documents.h"

#include "core/records/versum_record.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

namespace printouts {
namespace {

using Versum = core::VersumRecord;
using Employee = core::EmployeeOvertimeRecord;

core::Currency cy(const char* text) {
    return *core::Currency::fromDecimal(*core::DecimalDigits::parse(text), core::Rounding::HalfToEven);
}
// An absent field gives a text of its own, so it cannot pass for a present but empty one.
std::string text(const ReportRow& row, const std::string& name) {
    for (const auto& [n, v] : row)
        if (n == name) return db::valueText(v);
    return "(no field " + name + ")";
}

// The defaults matter to the row checks: number 12 and a `Son` of 20 characters, which padding to
// 50 extends by 30 blanks.
Versum document(const char* mother, const char* amount, const char* son = "Mandato di pagamento") {
    Versum d;
    d.set(Versum::Mother, mother);
    d.set(Versum::Son, son);
    d.set(Versum::Importo, cy(amount));
    d.set(Versum::Numero, 12);
    d.set(Versum::Data, "20-06-13");
    d.set(Versum::Sonocosi, "in duplice copia autenticata");
    return d;
}

class PaymentDocumentsTest : public core::testing::RootTest {
protected:
    // The placeholder entry makes the folder exist before the document file is opened in it.
    PaymentDocumentsTest() {
        root_.put("Elezioni/x");
        documents = core::RecordFile::open(root_.path(), "Elezioni/Versum.tvd", Versum::kSize);
        // Two documents of one kind, one kind without a total, an INAIL document with an empty
        // `Son`, and one whose amount already equals its total.
        for (const Versum& d : {document("Coprdi", "100"), document("Coprdi", "50"), document("Inps", "70"),
                                document("Inail", "9", ""), document("Irpef", "300")})
            EXPECT_TRUE(documents.append(d));
    }
    // The two employees' contributions add up to 100.5 + 79.5 = 180. The control record is passed
    // as it is and converts to a `HeldControl` held whole, so reading its fields does not throw.
    CurrentTotals totals() {
        EmployeeOvertime a, b;
        a.employee.set(Employee::CpDip, cy("100.5"));
        b.employee.set(Employee::CpDip, cy("79.5"));
        core::OvertimeControlRecord control;
        control.set(core::OvertimeControlRecord::inail, cy("12"));
        control.set(core::OvertimeControlRecord::Irpef, cy("300"));
        return currentTotals({a, b}, control);
    }
    core::RecordFile documents;
};

TEST_F(PaymentDocumentsTest, EachKindTakesItsWholeCurrentAmountAndOnlyTheAmountIsWritten) {
    // Record 2 is copied before the refresh, as the refresh overwrites its amount of 50 with 180.
    const Versum before = [&] { Versum d; documents.read(2, d); return d; }();
    refreshDocumentAmounts(documents, totals());
    // Both "Coprdi" documents take the full 180, "Inps" keeps its 70, INAIL goes from 9 to 12, and
    // "Irpef" stays at 300.
    const char* expected[] = {"180", "180", "70", "12", "300"};
    for (int r = 1; r <= 5; ++r) {
        Versum d;
        ASSERT_EQ(documents.read(r, d), core::ReadResult::Complete);
        EXPECT_EQ(d.get(Versum::Importo), cy(expected[r - 1])) << r;
    }
    Versum after;
    documents.read(2, after);
    // With the old amount put back, the bytes must match the copy exactly, which shows that no
    // other field was touched.
    after.set(Versum::Importo, before.get(Versum::Importo));
    EXPECT_EQ(after.bytes, before.bytes) << "every other byte as it was";

    const std::vector<ReportRow> rows = documentRows(documents, {"ROMA", "Comunali", "del 5 Giugno 2013"},
                                                     "Il versamento sarà effettuato entro il", SonWidth::Padded);
    ASSERT_EQ(rows.size(), 5u);
    // The text has 38 characters, so 12 blanks follow. Its accented letter takes two bytes in
    // UTF-8, and padding by bytes would add one blank too few.
    EXPECT_EQ(text(rows[3], "Son"), "Il versamento sarà effettuato entro il" + std::string(12, ' '));
    EXPECT_EQ(text(rows[0], "Son"), "Mandato di pagamento" + std::string(30, ' '));
    EXPECT_EQ(text(rows[0], "Importo"), "180");
    EXPECT_EQ(text(rows[0], "Numero"), "12");
    EXPECT_EQ(text(rows[0], "dataE"), "del 5 Giugno 2013");
    EXPECT_EQ(text(rows[2], "Mother"), "Inps      ");
    const std::vector<ReportRow> asStored = documentRows(documents, {}, "entro il ", SonWidth::AsStored);
    // The INAIL text is printed exactly as given, its trailing blank included, while the other
    // documents keep the 27 characters of the stored field.
    EXPECT_EQ(text(asStored[3], "Son"), "entro il ");
    EXPECT_EQ(text(asStored[2], "Son"), "Mandato di pagamento       ");
}

TEST(CoveredPeriod, TheFirstAndLastPeriodsNotCancelled) {
    const struct {
        const char *primoDal, *primoAl, *secDal, *secAl, *terDal, *terAl;
        std::optional<std::pair<std::string, std::string>> period;
    } cases[] = {
        {"01-05-13", "10-05-13", "11-05-13", "20-05-13", "21-05-13", "31-05-13", std::pair{"01-05-13", "31-05-13"}},
        {"//", "//", "11-05-13", "20-05-13", "21-05-13", "31-05-13", std::pair{"11-05-13", "31-05-13"}},
        {"01-05-13", "10-05-13", "11-05-13", "20-05-13", "//", "//", std::pair{"01-05-13", "20-05-13"}},
        {"//", "//", "//", "//", "//", "//", std::nullopt},
    };
    // The cases cover no cancelled period, the first one cancelled, the last one cancelled, and
    // all of them, which gives no row.
    for (const auto& c : cases) {
        Employee r;
        r.set(Employee::PrimoDal, c.primoDal);
        r.set(Employee::PrimoAl, c.primoAl);
        r.set(Employee::SecDal, c.secDal);
        r.set(Employee::SecAl, c.secAl);
        r.set(Employee::TerDal, c.terDal);
        r.set(Employee::TerAl, c.terAl);
        const auto row = coveredPeriod(r);
        // Stops the test when row and expectation disagree, so `c.period` can be dereferenced
        // below whenever there is a row.
        ASSERT_EQ(row.has_value(), c.period.has_value()) << c.primoDal;
        if (row) {
            EXPECT_EQ(text(*row, "DataA"), c.period->first);
            EXPECT_EQ(text(*row, "DataB"), c.period->second);
        }
    }
    // The dates of a blank record are zero bytes, not "//", so the period counts as present and a
    // row with empty dates comes back.
    const auto empty = coveredPeriod(Employee{});
    ASSERT_TRUE(empty) << "an employee file without records: empty dates";
    EXPECT_EQ(text(*empty, "DataA"), "");
}

}  // namespace
}  // namespace printouts
