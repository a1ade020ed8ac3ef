/*
 * Pins the byte layout of the adjustment record by setting fields through their descriptors and
 * comparing the record with literal bytes. The first test fills the employee number, the hours and
 * part of the amounts in one record. The second sets the remaining amounts one at a time, so
 * between them the tests reach each numeric field.
 */
#include "core/records/adjustment_record.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using core::Currency;

TEST(AdjustmentRecordTest, HoursThenTwoUnfilledTextsThenFifteenAmounts) {
    core::AdjustmentRecord r;
    r.set(r.NDip, 5);
    r.set(r.OreDf, 40);
    r.set(r.OreNof, 15);
    // A negative count is stored in two's complement, so -1 becomes FF FF.
    r.set(r.OreNef, -1);
    // Raw amounts carry four decimals: 16,37 is 163700, or 0x027F74, stored low byte first as 74
    // 7F 02.
    r.set(r.CompDf, Currency::fromRaw(163700));       // 16,37
    r.set(r.DiffDovuto, Currency::fromRaw(10000));    // 1,00
    r.set(r.AliCpStato, Currency::fromRaw(238000));   // 23,80
    r.set(r.CpStato, Currency::fromRaw(2400));        // 0,24
    r.set(r.AliIrap, Currency::fromRaw(86000));       // 8,60
    r.set(r.Irap, Currency::fromRaw(900));            // 0,09
    r.set(r.TotaleSpesa, Currency::fromRaw(3200));    // 0,32
    // The sign extends through all eight bytes: -5000 ends in EC78, so 78 EC is followed by six FF
    // bytes.
    r.set(r.TotaleContr, Currency::fromRaw(-5000));   // -0,50
    EXPECT_EQ(r.kSize, 145u);
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "\x05\x00"sv},
        {2, "\x28\x00"sv},
        {4, "\x0F\x00"sv},
        {6, "\xFF\xFF"sv},
        // 8 to 24: the category and level texts are never filled and stay zero bytes
        {25, "\x74\x7F\x02\x00\x00\x00\x00\x00"sv},
        {57, "\x10\x27\x00\x00\x00\x00\x00\x00"sv},
        {65, "\xB0\xA1\x03\x00\x00\x00\x00\x00"sv},
        {73, "\x60\x09\x00\x00\x00\x00\x00\x00"sv},
        {81, "\xF0\x4F\x01\x00\x00\x00\x00\x00"sv},
        {89, "\x84\x03\x00\x00\x00\x00\x00\x00"sv},
        {97, "\x80\x0C\x00\x00\x00\x00\x00\x00"sv},
        {137, "\x78\xEC\xFF\xFF\xFF\xFF\xFF\xFF"sv},
    }));
}

TEST(AdjustmentRecordTest, RemainingAmountsSitBetweenTheOthers) {
    const struct { core::CurrencyField field; std::size_t offset; } cases[] = {
        {core::AdjustmentRecord::CompNof, 33},  {core::AdjustmentRecord::CompNef, 41},
        {core::AdjustmentRecord::Dovuto, 49},   {core::AdjustmentRecord::AliCpDip, 105},
        {core::AdjustmentRecord::CpDip, 113},   {core::AdjustmentRecord::AliFonCre, 121},
        {core::AdjustmentRecord::FonCre, 129},
    };
    for (const auto& c : cases) {
        // A fresh record for each case keeps amounts set by earlier cases out of the comparison.
        core::AdjustmentRecord r;
        r.set(c.field, Currency::fromRaw(10000));  // 1,00
        EXPECT_TRUE(core::holdsExactly(r, {{c.offset, "\x10\x27\x00\x00\x00\x00\x00\x00"sv}})) << c.offset;
    }
}

}  // namespace
