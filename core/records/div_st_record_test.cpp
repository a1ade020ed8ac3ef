/*
 * Checks the order and encoding of the two shares, one of them negative.
 */
#include "core/records/div_st_record.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

TEST(DivStRecordTest, StateShareThenCommuneShare) {
    core::DivStRecord r;
    r.set(r.TotStato, core::Currency::fromRaw(-5000));      // -0,50
    // 12000000 is 0xB71B00, so the first stored byte is zero; the sv literal keeps its full length
    // despite that.
    r.set(r.TotComune, core::Currency::fromRaw(12000000));  // 1.200,00
    EXPECT_EQ(r.kSize, 16u);
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "\x78\xEC\xFF\xFF\xFF\xFF\xFF\xFF"sv},
        {8, "\x00\x1B\xB7\x00\x00\x00\x00\x00"sv},
    }));
}

}  // namespace
