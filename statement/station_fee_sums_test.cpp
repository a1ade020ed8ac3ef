/*
 * Writes small fee files into election folders under a test root, runs stationFeeSum on them and
 * checks the amount or the failure it gives. The records are zero except for their fees, so a sum
 * comes out right only when the record length and the fee offset match the file. The fixture's
 * election is 12-06-22; the test that tries the files one by one makes further folders for itself.
 */
#include "statement/station_fee_sums.h"

#include "core/number_writers.h"
#include "core/record_bytes.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statement {
namespace {

using core::Currency;
using core::StationKind;

// Whole units, whereas Currency::fromRaw takes ten-thousandths: fromRaw(805000) is 80,50.
Currency cy(std::int64_t units) { return Currency::fromWhole(units); }

class StationFeeSumsTest : public core::testing::RootTest {
protected:
    // Putting a file makes the election's folder. Without a folder stationFeeSum returns at once,
    // with neither an amount nor a failure.
    StationFeeSumsTest() { root_.put("Elezioni/Comunali/12-06-22/Meirin.tvd"); }

    // Records of `length` bytes with the fee at `feeOffset`, one per fee.
    void put(const std::string& name, std::size_t length, std::size_t feeOffset, std::vector<Currency> fees,
             std::size_t extraBytes = 0) {
        // extraBytes adds a trailing piece after the last whole record, filled with zeros.
        std::string bytes(length * fees.size() + extraBytes, '\0');
        // Record i starts at i * length: with a length of 216 and the fee at 208, the second fee
        // goes to byte 424.
        for (std::size_t i = 0; i < fees.size(); ++i)
            core::putCurrency(core::Bytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()),
                              i * length + feeOffset, fees[i]);
        root_.put("Elezioni/Comunali/12-06-22/" + name, bytes);
    }

    FeeSum sum(StationKind kind) { return stationFeeSum(files_, *election_, kind); }

    // Shared by the calls of one test. Both kinds use the numbers 3, 5, 4 and 6, so a later call
    // takes over the numbers of an earlier one.
    core::FileNumbers files_;
    std::optional<core::ElectionFolder> election_ = core::ElectionFolder::from("Comunali", "12-06-22");
};

TEST_F(StationFeeSumsTest, EachOfTheFourFilesOfAKindAddsItsFeesAndOnlyItsKindCounts) {
    struct Case {
        const char* file;
        std::size_t length, feeOffset;
        StationKind kind;
    };
    // In each of these records the fee is the last 8 bytes, as in 216 - 8 = 208.
    const Case cases[] = {
        {"Seggi.tvd", 216, 208, StationKind::Normal},    {"SosSeggi.tvd", 218, 210, StationKind::Normal},
        {"SegSuf.tvd", 246, 238, StationKind::Normal},   {"SosSegSuf.tvd", 248, 240, StationKind::Normal},
        {"Speciale.tvd", 216, 208, StationKind::Special}, {"SosSpec.tvd", 218, 210, StationKind::Special},
        {"SpecSufr.tvd", 224, 216, StationKind::Special}, {"SspecSufr.tvd", 226, 218, StationKind::Special},
    };
    // The eight cases use the folders 01-01-21 to 08-01-21, so no file of one case can add to the
    // sum of another.
    int day = 1;
    for (const Case& c : cases) {
        // Each file alone in an election of its own.
        std::string date = std::to_string(day) + "-01-21";
        if (day < 10) date.insert(date.begin(), '0');
        ++day;
        // Two records are needed to test the length: the place of the first fee depends on the
        // offset alone.
        std::string bytes(c.length * 2, '\0');
        core::Bytes view(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
        core::putCurrency(view, c.feeOffset, cy(100));
        // 100,00 and 80,50 add up to 180,50, which is the raw value 1805000 expected below.
        core::putCurrency(view, c.length + c.feeOffset, Currency::fromRaw(805000));
        root_.put("Elezioni/Comunali/" + date + "/" + c.file, bytes);
        const auto election = core::ElectionFolder::from("Comunali", date);
        const StationKind other = c.kind == StationKind::Normal ? StationKind::Special : StationKind::Normal;
        EXPECT_EQ(stationFeeSum(files_, *election, c.kind).amount, Currency::fromRaw(1805000)) << c.file;
        // The election has no file of the other kind. Those are created empty, so the amount is a
        // zero and not an absent one.
        EXPECT_EQ(stationFeeSum(files_, *election, other).amount, Currency()) << c.file;
    }
}

TEST_F(StationFeeSumsTest, MissingFilesAreMadeEmptyAndAddNothing) {
    put("Seggi.tvd", 216, 208, {cy(100), cy(80), cy(80)});
    EXPECT_EQ(sum(StationKind::Normal).amount, cy(260));
    EXPECT_EQ(sum(StationKind::Special).amount, Currency());
    // The two sums above open all eight files between them. Seggi.tvd was put by the test, and
    // these seven exist only because they were opened.
    for (const char* name : {"SosSeggi.tvd", "SegSuf.tvd", "SosSegSuf.tvd", "Speciale.tvd", "SosSpec.tvd",
                             "SpecSufr.tvd", "SspecSufr.tvd"})
        EXPECT_TRUE(std::filesystem::exists(root_ / "Elezioni/Comunali/12-06-22" / name)) << name;
}

// A trailing piece of a record is never summed, shorter than half a record or not: not even the
// part of a fee it still holds.
TEST_F(StationFeeSumsTest, ATrailingPieceIsNeverSummed) {
    // The 107 extra bytes are less than half of a 216-byte record, so the rounded record count
    // stays at 1.
    put("Seggi.tvd", 216, 208, {cy(100)}, 107);
    EXPECT_EQ(sum(StationKind::Normal).amount, cy(100));
    // A substitute record cut 4 bytes short: the low half of its fee is there.
    std::string cut(218 - 4, '\0');
    core::putInt32(core::Bytes(reinterpret_cast<std::uint8_t*>(cut.data()), cut.size()), 210, 400000);
    root_.put("Elezioni/Comunali/12-06-22/SosSeggi.tvd", cut);
    EXPECT_EQ(sum(StationKind::Normal).amount, cy(100));
}

TEST_F(StationFeeSumsTest, AFolderThatIsMissingGivesNoSumAndMakesNothing) {
    // An ElectionFolder can be made for a folder that is not on disk; its exists() is what stops
    // the sum before any file is opened and thereby created.
    const auto missing = core::ElectionFolder::from("Comunali", "01-01-20");
    const FeeSum result = stationFeeSum(files_, *missing, StationKind::Normal);
    EXPECT_FALSE(result.amount);
    EXPECT_FALSE(result.failure);
    EXPECT_FALSE(std::filesystem::exists(root_ / "Elezioni/Comunali/01-01-20"));
}

TEST_F(StationFeeSumsTest, AFileThatCannotBeUsedIsNamedAndNoSumIsGiven) {
    // A directory under the file's name makes the open fail. SegSuf.tvd is the third file of its
    // kind, so two have been summed by then, yet the amount stays unset because it is assigned
    // only after the fourth.
    std::filesystem::create_directories(root_ / "Elezioni/Comunali/12-06-22/SegSuf.tvd");
    const FeeSum result = sum(StationKind::Normal);
    EXPECT_FALSE(result.amount);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->text, "Impossibile aprire il file Elezioni/Comunali/12-06-22/SegSuf.tvd (Is a directory)");
    EXPECT_EQ(result.failure->title, "Rendiconto");
}

TEST_F(StationFeeSumsTest, FeesBeyondWhatMoneyCanHoldAreADamagedFileNotACrash) {
    // Either fee fits alone and adding the second one overflows. addFees catches that and reports
    // the file as unreadable, so the exception does not reach the caller.
    put("Seggi.tvd", 216, 208, {Currency::fromRaw(INT64_MAX - 5), Currency::fromRaw(INT64_MAX - 5)});
    const FeeSum result = sum(StationKind::Normal);
    EXPECT_FALSE(result.amount);
    ASSERT_TRUE(result.failure);
    EXPECT_NE(result.failure->text.find("Seggi.tvd"), std::string::npos);
}

}  // namespace
}  // namespace statement
