/*
 * Gives the two amounts different values and checks all sixteen bytes, so swapped fields would
 * fail; 12345000 is 0xBC5EA8, expected lowest byte first as A8 5E BC.
 */
#include "core/records/tprov_record.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

TEST(TprovRecordTest, ProvinceAmountThenIncrease) {
    core::TprovRecord r;
    r.set(r.TotProv, core::Currency::fromRaw(12345000));  // 1.234,50
    r.set(r.MagMis, core::Currency::fromRaw(375200));     // 37,52
    EXPECT_EQ(r.kSize, 16u);
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "\xA8\x5E\xBC\x00\x00\x00\x00\x00"sv},
        {8, "\xA0\xB9\x05\x00\x00\x00\x00\x00"sv},
    }));
}

}  // namespace
