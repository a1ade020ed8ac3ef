/*
 * Checks that caption, date and three tariffs fill the 49 bytes in that order, with the caption's
 * blanks intact.
 */
#include "core/records/dated_tariff_record.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using core::Currency;

TEST(DatedTariffRecordTest, LegacyCaptionKeepsItsLeadingBlanksBeforeDateAndTariffs) {
    core::DatedTariffRecord r;
    // Eleven characters including the leading blanks; four more blanks pad the field to 15, up to
    // the date.
    r.set(r.Categoria, "    G    B6");
    r.set(r.Decorrenza, "01/04/2008");
    r.set(r.Day, Currency::fromRaw(163700));  // 16,37
    r.set(r.Fn, Currency::fromRaw(174100));   // 17,41
    // 125000 is 0x01E848, stored as 48 E8 01.
    r.set(r.Nf, Currency::fromRaw(125000));   // 12,50
    EXPECT_EQ(r.kSize, 49u);
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "    G    B6    "},
        {15, "01/04/2008"},
        {25, "\x74\x7F\x02\x00\x00\x00\x00\x00"sv},
        {33, "\x14\xA8\x02\x00\x00\x00\x00\x00"sv},
        {41, "\x48\xE8\x01\x00\x00\x00\x00\x00"sv},
    }));
}

}  // namespace
