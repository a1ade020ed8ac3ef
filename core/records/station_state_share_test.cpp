/*
 * Pins the stored bytes of both State share layouts, where the same field name can sit at a
 * different offset depending on the station kind.
 */
#include "core/records/station_state_share.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using core::Currency;
using core::StationKind;

TEST(StationStateShareTest, NormalShareKeepsTheUnenteredMiddleAmountApart) {
    core::StationStateShare<StationKind::Normal> r;
    r.set(r.tipo, "Comunali");
    r.set(r.presidenti, Currency::fromRaw(1500000));           // 150,00
    // A negative amount proves the sign fills all eight bytes: -5000 is two's complement
    // 0xFFFFFFFFFFFFEC78, expected as 78 EC and then six FF.
    r.set(r.unusedShare, Currency::fromRaw(-5000));            // -0,50, as found in a file
    r.set(r.segretariScrutatori, Currency::fromRaw(1200000));  // 120,00
    EXPECT_EQ(r.kSize, 44u);
    EXPECT_EQ(r.kFileName, "Tarmag.dat");
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "Comunali            "},
        {20, "\x60\xE3\x16\x00\x00\x00\x00\x00"sv},
        {28, "\x78\xEC\xFF\xFF\xFF\xFF\xFF\xFF"sv},
        {36, "\x80\x4F\x12\x00\x00\x00\x00\x00"sv},
    }));
}

TEST(StationStateShareTest, SpecialShareHoldsTwoAmounts) {
    core::StationStateShare<StationKind::Special> r;
    // Nineteen characters, one short of the field, so a single space is expected before the first
    // amount.
    r.set(r.tipo, "Referendum_Comunali");
    r.set(r.presidenti, Currency::fromRaw(900000));          // 90,00
    // Stored at 28 here but at 36 in the normal record, where 28 belongs to unusedShare.
    r.set(r.segretariScrutatori, Currency::fromRaw(610000));  // 61,00
    EXPECT_EQ(r.kSize, 36u);
    EXPECT_EQ(r.kFileName, "Tarmagsp.dat");
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "Referendum_Comunali "},
        {20, "\xA0\xBB\x0D\x00\x00\x00\x00\x00"sv},
        {28, "\xD0\x4E\x09\x00\x00\x00\x00\x00"sv},
    }));
}

}  // namespace
