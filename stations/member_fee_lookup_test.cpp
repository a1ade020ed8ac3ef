/*
 * Looks up fees in tariff files written into the parameters folder of a test root and compares
 * outcome, amount and message. The fixture stores the same tariffs anew for each test, so a test
 * may then damage a file without touching the others. One test reads the files whole, one puts a
 * folder in a file's place, and one shortens the last record.
 */
#include "stations/member_fee_lookup.h"

#include "core/incomplete_files.h"
#include "core/paths.h"
#include "core/records/station_fee_tariff.h"
#include "core/test_root.h"
#include "stations/tariff_records.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

using core::Currency;
using core::StationKind;
using Normal = core::StationFeeTariff<StationKind::Normal>;
using Special = core::StationFeeTariff<StationKind::Special>;

class MemberFeeLookupTest : public core::testing::RootTest {
protected:
    MemberFeeLookupTest() {
        std::filesystem::create_directories(core::paramsDir());
        store(Normal::kFileName, Normal::kSize, "Europee", {{Normal::presidente, 150}, {Normal::segretario, 130},
                                                            {Normal::scrutatore, 120}});
        store(Normal::kFileName, Normal::kSize, "Regionali", {{Normal::presidente, 200}});
        // No Segretario amount is stored here, and 61 differs from 90, so a special Segretario
        // given 61 shows that the Scrutatore amount was taken.
        store(Special::kFileName, Special::kSize, "Europee", {{Special::presidente, 90}, {Special::scrutatore, 61}});
    }
    // A helper rather than constructor code, because ASSERT_FALSE returns from its function and so
    // needs one returning void.
    void store(std::string_view file, std::size_t size, std::string_view type,
               std::vector<std::pair<core::CurrencyField, int>> amounts) {
        std::vector<TariffAmount> values;
        for (auto [field, value] : amounts) values.push_back({field, Currency::fromWhole(value)});
        ASSERT_FALSE(StoreTariffRecord(core::paramsDir(), file, size, type, values));
    }
};

TEST_F(MemberFeeLookupTest, TheRoleChoosesTheAmountOfTheTrimmedKey) {
    struct Case {
        StationKind kind;
        const char* type;
        const char* role;
        MemberFee::Outcome outcome;
        int fee;
    };
    // The blanks around " Europee " are trimmed, but "europee" finds no record and "Scrutatore "
    // with its trailing blank is no role.
    for (const Case& c : {
             Case{StationKind::Normal, " Europee ", "Presidente", MemberFee::Outcome::Fee, 150},
             Case{StationKind::Normal, "Europee", "Segretario", MemberFee::Outcome::Fee, 130},
             Case{StationKind::Normal, "Europee", "Scrutatore", MemberFee::Outcome::Fee, 120},
             Case{StationKind::Special, "Europee", "Segretario", MemberFee::Outcome::Fee, 61},
             Case{StationKind::Special, "Europee", "Presidente", MemberFee::Outcome::Fee, 90},
             Case{StationKind::Normal, "europee", "Presidente", MemberFee::Outcome::NoTariff, 0},
             Case{StationKind::Normal, "Politiche", "Presidente", MemberFee::Outcome::NoTariff, 0},
             Case{StationKind::Normal, "Europee", "Scrutatore ", MemberFee::Outcome::NoRole, 0},
             Case{StationKind::Normal, "Europee", "", MemberFee::Outcome::NoRole, 0},
         }) {
        const MemberFee found = MemberFeeLookup(c.kind, c.type, c.role);
        EXPECT_EQ(found.outcome, c.outcome) << c.type << "/" << c.role;
        // The 0 in the other cases is only a filler, so the fee is compared just where one is
        // expected.
        if (c.outcome == MemberFee::Outcome::Fee) {
            EXPECT_EQ(found.fee, Currency::fromWhole(c.fee)) << c.role;
        }
    }
    EXPECT_EQ(missingTariffMessage(" Europee ").title, "TariffeEuropee");
}

TEST_F(MemberFeeLookupTest, AnUnreadableTariffFileIsAFailureNamingIt) {
    // A folder under the file's name cannot be opened as a file. Removing the file alone would
    // give NoTariff instead.
    std::filesystem::remove(core::paramsDir() / std::string(Special::kFileName));
    std::filesystem::create_directories(core::paramsDir() / std::string(Special::kFileName));
    const MemberFee found = MemberFeeLookup(StationKind::Special, "Europee", "Presidente");
    EXPECT_EQ(found.outcome, MemberFee::Outcome::Failed);
    EXPECT_NE(tariffFailureMessage(found).text.find("TarSpec.dat"), std::string::npos);
}

// A record cut short is no tariff, even where it still holds the fee asked for: no fee is taken
// from it, and the file is noted for the action to tell.
TEST_F(MemberFeeLookupTest, ARecordCutShortGivesNoFeeAndIsNoted) {
    // Europee was stored first and fills the first kSize bytes, so the cut falls inside Regionali,
    // the second record.
    const std::filesystem::path file = core::paramsDir() / std::string(Normal::kFileName);
    // The Regionali record keeps its Presidente amount and loses the rest.
    std::filesystem::resize_file(file, Normal::kSize + Normal::presidente.offset + 8);
    // Notes left by earlier reads would break the comparison with a list of exactly one file.
    core::clearIncompleteFiles();
    const MemberFee cut = MemberFeeLookup(StationKind::Normal, "Regionali", "Presidente");
    EXPECT_NE(cut.outcome, MemberFee::Outcome::Fee);
    EXPECT_EQ(core::takeUntoldIncompleteFiles(), std::vector<std::filesystem::path>{file});
    // The whole record before it is a tariff.
    EXPECT_EQ(MemberFeeLookup(StationKind::Normal, "Europee", "Presidente").outcome, MemberFee::Outcome::Fee);
    // The notes live outside the fixture, so they are emptied again for whatever test runs next.
    core::clearIncompleteFiles();
}

}  // namespace
}  // namespace stations
