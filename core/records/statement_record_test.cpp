/*
 * Fills every money slot through the slots table and compares the whole record with bytes worked
 * out separately, then pins the offsets of some slots by name.
 */
#include "core/records/statement_record.h"

#include <gtest/gtest.h>

namespace {

TEST(StatementRecordTest, NineteenSlotsEightBytesApartInStoredOrder) {
    core::StatementRecord r;
    std::array<std::uint8_t, 152> expected{};
    for (std::size_t k = 0; k < r.kSlotCount; ++k) {
        const std::uint64_t raw = (k + 1) * 10000 + 0x0100000000;  // k + 1 euro, and a high byte
        r.set(r.slots[k], core::Currency::fromRaw(static_cast<std::int64_t>(raw)));
        // Lowest byte first: slot 0 gets 0x100002710, expected as 10 27 00 00 01 00 00 00, so a
        // field storing only four bytes would fail.
        for (std::size_t i = 0; i < 8; ++i) expected[8 * k + i] = static_cast<std::uint8_t>(raw >> (8 * i));
    }
    EXPECT_EQ(r.bytes, expected);

    // Named slots the other forms address.
    EXPECT_EQ(r.straordinario.offset, 8u);
    EXPECT_EQ(r.carico.offset, 24u);
    EXPECT_EQ(r.necessita.offset, 80u);
    EXPECT_EQ(r.totale.offset, 96u);
    EXPECT_EQ(r.acconti.offset, 104u);
    EXPECT_EQ(r.differenza.offset, 112u);
    EXPECT_EQ(r.cabine.offset, 120u);
    EXPECT_EQ(r.CartStato.offset, 144u);
}

}  // namespace
