/*
 * Checks the offset and the stored bytes of each rate, using percentages with four implied
 * decimals.
 */
#include "core/records/contribution_rates.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

TEST(ContributionRatesTest, FourPercentagesAtTheirOffsets) {
    core::ContributionRates r;
    // 238000 is 0x03A1B0, so only the three low bytes are nonzero and listed; 3500, or 0x0DAC,
    // needs just two.
    r.set(r.ContrPrev, core::Currency::fromRaw(238000));  // 23,8
    r.set(r.IrapEnte, core::Currency::fromRaw(85000));    // 8,5
    r.set(r.ContrDip, core::Currency::fromRaw(88500));    // 8,85
    r.set(r.foncred, core::Currency::fromRaw(3500));      // 0,35
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "\xB0\xA1\x03"sv},
        {8, "\x08\x4C\x01"sv},
        {16, "\xB4\x59\x01"sv},
        {24, "\xAC\x0D"sv},
    }));
}

}  // namespace
