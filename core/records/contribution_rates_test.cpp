#include "core/records/contribution_rates.h"

#include <gtest/gtest.h>

namespace {

TEST(ContributionRatesTest, FourPercentagesAtTheirOffsets) {
    core::ContributionRates r;
    r.set(r.ContrPrev, core::Currency::fromRaw(238000));  // 23,8
    r.set(r.IrapEnte, core::Currency::fromRaw(85000));    // 8,5
    r.set(r.ContrDip, core::Currency::fromRaw(88500));    // 8,85
    r.set(r.foncred, core::Currency::fromRaw(3500));      // 0,35
    const std::array<std::uint8_t, 32> expected{
        0xB0, 0xA1, 0x03, 0, 0, 0, 0, 0,  //
        0x08, 0x4C, 0x01, 0, 0, 0, 0, 0,  //
        0xB4, 0x59, 0x01, 0, 0, 0, 0, 0,  //
        0xAC, 0x0D, 0x00, 0, 0, 0, 0, 0};
    EXPECT_EQ(r.bytes, expected);
}

}  // namespace
