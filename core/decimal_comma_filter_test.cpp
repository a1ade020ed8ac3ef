/*
 * Sends keys through the filter one at a time, as typing does, and reads the resulting text back
 * as an amount, so that both the swap and its effect on the value are checked.
 */
#include "core/decimal_comma_filter.h"

#include "core/number_writers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cast to unsigned char comes first because a negative char would otherwise widen to a huge
// char32_t.
std::string typeInto(std::string_view keys) {
    std::string box;
    for (char key : keys) box += static_cast<char>(core::DecimalCommaFilter(static_cast<unsigned char>(key)));
    return box;
}

TEST(DecimalCommaFilterTest, TurnsOnlyThePointIntoTheDecimalComma) {
    EXPECT_EQ(core::DecimalCommaFilter(U'.'), U',');
    for (char32_t key : {U'0', U'9', U',', U'-', U'a', U'E', U' ', U'\b', U'\r', U'à', U'€'})
        EXPECT_EQ(core::DecimalCommaFilter(key), key) << static_cast<unsigned>(key);
}

TEST(DecimalCommaFilterTest, ATypedAmountReadsAsThePersonMeantIt) {
    EXPECT_EQ(typeInto("1.5"), "1,5");
    // Raw currency counts ten-thousandths, so 1,5 is 15000.
    EXPECT_EQ(core::AmountFormat::readBack(typeInto("1.5")), core::Currency::fromRaw(15000));
    EXPECT_EQ(typeInto("1.234"), "1,234");  // reads back as 1.23, not 1234
    EXPECT_EQ(core::AmountFormat::readBack(typeInto("1.234")), core::Currency::fromRaw(12300));
    EXPECT_EQ(typeInto("12a"), "12a");
    EXPECT_FALSE(core::AmountFormat::readBack(typeInto("12a")));
}

}  // namespace
