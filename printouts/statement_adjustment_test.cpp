/*
 * Checks the adjustment in two stages: the division into fields from sums given directly, then the
 * sums themselves read from record files. The file tests write records with store() and read them
 * back with read(), so both must point at the same election folder. Amounts are compared as the
 * table would store them, whether the row holds text, a double or a Currency.
 */
#include "printouts/statement_adjustment.h"

#include "core/record_file.h"
#include "core/records/adjustment_record.h"
#include "core/test_root.h"
#include "printouts/statement_test_support.h"

#include <gtest/gtest.h>

#include <array>

namespace printouts {
namespace {

using core::AdjustmentRecord;
using testing::amount;
using testing::hasField;
using testing::storedAmount;

// Each case gives the two sums and the fields they must yield; an empty optional means the field
// must be absent, not zero. In the first case 1000 less 400 leaves 600, halved to 300 and 300,
// with the 400 reported on its own.
TEST(ConguaglioTest, TheAdjustmentFieldsByType) {
    struct Case {
        const char* type;
        double all, firstPeriod;
        double conguaglio;
        std::optional<double> first, second, state;
    } cases[] = {
        {"Europee_Comunali", 1000, 400, 600, 300, 300, 400},
        {"Europee_Comunali", 100.03, 0, 100.03, 50.02, 50.01, 0},          // halves still add up
        {"Politiche_Comunali", 100, 0, 100, 66.6667, 33.3333, 0},           // unrounded, to four decimals
        {"Politiche_Comunali", 350, 50, 300, 200, 100, 50},
        {"Politiche", 1000, 400, 1000, {}, {}, {}},                         // the first period does not count
        {"Referendum_Comunali", 12.5, 3, 12.5, {}, {}, {}},
        {"Politiche_Regionali", 12.5, 3, 12.5, {}, {}, {}},
    };
    for (const Case& k : cases) {
        // Amounts are built from doubles through amount(), so expected and actual values pass
        // through the same conversion before they are compared.
        const printout::ReportRow row = Conguaglio(k.type, {amount(k.all), amount(k.firstPeriod)});
        const std::string what = std::string(k.type) + " " + std::to_string(k.all);
        EXPECT_EQ(storedAmount(row, "Conguaglio"), amount(k.conguaglio)) << what;
        // Absence is checked apart from value, because a field set to zero would still be written
        // to the row.
        const auto expect = [&](const char* field, std::optional<double> value) {
            if (value) EXPECT_EQ(storedAmount(row, field), amount(*value)) << what << " " << field;
            else EXPECT_FALSE(hasField(row, field)) << what << " " << field;
        };
        expect("Conguaglio1", k.first);
        expect("Conguaglio2", k.second);
        expect("ConguaglioStato", k.state);
    }
}

// With 20.88 of adjustment and 3 of INAIL the overtime line must read 23.88 and stand alone; for
// the combined election the 3 must leave the adjustment at 20.88.
TEST(AdjustedStatementTest, OvertimeLineOrTheCombinedElectionsAdjustment) {
    const AdjustmentSums sums{amount(20.88), amount(0)};
    const printout::ReportRow other = adjustedStatementRow("Europee_Comunali", sums, amount(3));
    EXPECT_EQ(storedAmount(other, "straordinario"), amount(23.88));
    EXPECT_EQ(other.size(), 1u);
    EXPECT_EQ(adjustedStatementReport("Europee_Comunali"), "Rendcong.rpt");
    const printout::ReportRow combined = adjustedStatementRow("Politiche_Comunali", sums, amount(3));
    EXPECT_FALSE(hasField(combined, "straordinario"));
    EXPECT_EQ(storedAmount(combined, "Conguaglio"), amount(20.88));
    EXPECT_EQ(adjustedStatementReport("Politiche_Comunali"), "Rendrippcong.rpt");
}

class AdjustmentFilesTest : public core::testing::RootTest {
protected:
    AdjustmentFilesTest() { root_.put("Elezioni/Politiche_Comunali/26-05-24/x"); }
    // Appends one record per triple, in the order difference, contribution, IRAP. The order of the
    // triples matters, since the reader pairs the two files by position.
    void store(const char* name, std::initializer_list<std::array<double, 3>> costs) {
        core::RecordFile file = core::RecordFile::open(root_ / "Elezioni/Politiche_Comunali/26-05-24", name,
                                                       AdjustmentRecord::kSize);
        for (const auto& [diff, cp, irap] : costs) {
            AdjustmentRecord r;
            r.set(AdjustmentRecord::DiffDovuto, amount(diff));
            r.set(AdjustmentRecord::CpStato, amount(cp));
            r.set(AdjustmentRecord::Irap, amount(irap));
            // A large amount in a field the sums must ignore: were it added by mistake, every
            // total would be off by 999 per record.
            r.set(AdjustmentRecord::Dovuto, amount(999));   // not a cost of the adjustment
            ASSERT_TRUE(file.append(r));
        }
    }
    // A failed read is reported with its reason but does not stop the test, which goes on to
    // compare whatever sums were reached.
    AdjustmentSums read() {
        const auto election = core::ElectionFolder::from("Politiche_Comunali", "26-05-24");
        AdjustmentSums sums;
        std::string failure;
        EXPECT_TRUE(readAdjustmentSums(*election, sums, failure)) << failure;
        return sums;
    }
};

// The two employees cost 13.25 and 6.63, together 19.88; period 1 has only the first one's 4 + 1 +
// 0.5 = 5.5.
TEST_F(AdjustmentFilesTest, SumsDifferenceContributionAndIrapOfEveryEmployee) {
    store("Congs.tvd", {{10, 2.40, 0.85}, {5, 1.20, 0.43}});
    store("Congs1.tvd", {{4, 1, 0.5}});   // one employee short: the second counts nothing
    const AdjustmentSums sums = read();
    EXPECT_EQ(sums.all, amount(19.88));
    EXPECT_EQ(sums.firstPeriod, amount(5.5));
}

TEST_F(AdjustmentFilesTest, NoAdjustmentFilesSumToNothing) {
    const AdjustmentSums sums = read();
    EXPECT_EQ(sums.all, core::Currency{});
    EXPECT_EQ(sums.firstPeriod, core::Currency{});
}

// The 7 in the second record of Congs1.tvd has no partner in Congs.tvd, so only the 1 is counted.
TEST_F(AdjustmentFilesTest, Congs1BeyondTheEmployeesOfCongsDoesNotCount) {
    store("Congs.tvd", {{10, 0, 0}});
    store("Congs1.tvd", {{1, 0, 0}, {7, 0, 0}});
    EXPECT_EQ(read().firstPeriod, amount(1));
}

}  // namespace
}  // namespace printouts
