/*
 * Checks where the five periods' figures and the election's amounts lie in the 86-byte record. The
 * first test compares a whole record, and the second looks at offsets and single bytes, because
 * periods 4 and 5 do not follow period 3 directly.
 */
#include "core/records/overtime_control_record.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using core::OvertimeControlRecord;

// The record as the first saved employee creates it: 30-day periods, six employees.
TEST(OvertimeControlRecordTest, FirstSaveGoldenBytes) {
    OvertimeControlRecord r;
    // Only periods 1 to 3 get a limit and a pool: 40 hours, and 40 * 6 = 240 (F0). Those of
    // periods 4 and 5 must stay zero.
    for (int k = 0; k < 3; ++k) {
        r.set(r.medio[k], 40);
        r.set(r.mensile[k], 240);
    }
    for (int period = 1; period <= 5; ++period) r.setPhase(period, core::PhaseFlag::Liquidation);

    EXPECT_TRUE(core::holdsExactly(r, {
        {24, "\x28\0\x28\0\x28\0\xF0\0\xF0\0\xF0\0\x01\0\x01\0\x01\0"sv},
        {46, "\x01"sv},  // PhaseFlag4
        {60, "\x01"sv},  // PhaseFlag5
    }));
}

TEST(OvertimeControlRecordTest, PeriodsFourAndFiveAndTheAmountsSitBetweenTheOthers) {
    // Index 3 is period 4, index 4 period 5.
    EXPECT_EQ(OvertimeControlRecord::medio[3].offset, 42u);
    EXPECT_EQ(OvertimeControlRecord::mensile[3].offset, 44u);
    EXPECT_EQ(OvertimeControlRecord::phaseFlag[3].offset, 46u);
    EXPECT_EQ(OvertimeControlRecord::medio[4].offset, 56u);
    EXPECT_EQ(OvertimeControlRecord::mensile[4].offset, 58u);
    EXPECT_EQ(OvertimeControlRecord::phaseFlag[4].offset, 60u);

    OvertimeControlRecord r;
    // The amounts are 1 to 5, so the lowest byte alone tells which one landed at an offset.
    r.set(r.Irpef, core::Currency::fromRaw(1));
    r.set(r.datainail, "16-07-24");
    r.set(r.inail, core::Currency::fromRaw(2));
    r.set(r.InailPrimo, core::Currency::fromRaw(3));
    r.set(r.inps, core::Currency::fromRaw(4));
    r.set(r.datainps, "16-08-24");
    r.set(r.InailSecondo, core::Currency::fromRaw(5));
    const std::string b(r.bytes.begin(), r.bytes.end());
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b.substr(8, 8), "16-07-24");
    EXPECT_EQ(b[16], 2);
    EXPECT_EQ(b[48], 3);
    EXPECT_EQ(b[62], 4);
    EXPECT_EQ(b.substr(70, 8), "16-08-24");
    EXPECT_EQ(b[78], 5);

    r.setPhase(2, core::PhaseFlag::Authorisation);
    EXPECT_EQ(r.phase(2), core::PhaseFlag::Authorisation);
    EXPECT_EQ(r.get(r.PhaseFlag2), 0);
}

}  // namespace
