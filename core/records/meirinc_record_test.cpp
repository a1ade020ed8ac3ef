/*
 * Sets all five fields of one record and compares its 40 bytes with runs written by hand, which
 * catches a field that moves or changes width.
 */
#include "core/records/meirinc_record.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using core::Currency;

TEST(MeirincRecordTest, AmountsAndDatesInterleave) {
    core::MeirincRecord r;
    r.set(r.Irpef, Currency::fromRaw(12345000));  // 1.234,50
    r.set(r.datainail, "16-08-24");
    r.set(r.inail, Currency::fromRaw(375200));    // 37,52
    // Negative amounts are two's complement, low byte first: -5000 ends in EC78 and FF fills the
    // upper six bytes.
    r.set(r.inps, Currency::fromRaw(-5000));      // -0,50
    r.set(r.datainps, "16-09-24");
    EXPECT_EQ(r.kSize, 40u);
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "\xA8\x5E\xBC\x00\x00\x00\x00\x00"sv},
        {8, "16-08-24"},
        {16, "\xA0\xB9\x05\x00\x00\x00\x00\x00"sv},
        {24, "\x78\xEC\xFF\xFF\xFF\xFF\xFF\xFF"sv},
        {32, "16-09-24"},
    }));
}

}  // namespace
