/*
 * Sets each field of both tariff layouts and compares the records with literal bytes, so a moved
 * offset, a changed length or another byte order shows up here.
 */
#include "core/records/station_fee_tariff.h"

#include "core/records/golden_record_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;
using core::Currency;
using core::StationKind;

TEST(StationFeeTariffTest, NormalStationFeesSitAfterTheFullTwentyCharacterKey) {
    core::StationFeeTariff<StationKind::Normal> r;
    // Exactly twenty characters: the key fills its field without padding and ends where presidente
    // starts.
    r.set(r.tipo, "Provinciali_Comunali");
    r.set(r.presidente, Currency::fromRaw(1500000));  // 150,00
    r.set(r.segretario, Currency::fromRaw(1200000));  // 120,00
    r.set(r.scrutatore, Currency::fromRaw(960000));   // 96,00
    EXPECT_EQ(r.kSize, 44u);
    EXPECT_EQ(r.kFileName, "Tarseg.dat");
    // The sv suffix keeps the zero bytes, at which a string_view made from a bare literal would
    // end. 1500000 is 0x16E360, hence 60 E3 16.
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "Provinciali_Comunali"},
        {20, "\x60\xE3\x16\x00\x00\x00\x00\x00"sv},
        {28, "\x80\x4F\x12\x00\x00\x00\x00\x00"sv},
        {36, "\x00\xA6\x0E\x00\x00\x00\x00\x00"sv},
    }));
}

TEST(StationFeeTariffTest, SpecialStationHasNoSegretario) {
    core::StationFeeTariff<StationKind::Special> r;
    r.set(r.tipo, "Europee");
    r.set(r.presidente, Currency::fromRaw(900000));  // 90,00
    // Lands at 28, the offset segretario has in the normal layout.
    r.set(r.scrutatore, Currency::fromRaw(610000));  // 61,00
    EXPECT_EQ(r.kSize, 36u);
    EXPECT_EQ(r.kFileName, "TarSpec.dat");
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "Europee             "},
        {20, "\xA0\xBB\x0D\x00\x00\x00\x00\x00"sv},
        {28, "\xD0\x4E\x09\x00\x00\x00\x00\x00"sv},
    }));
}

}  // namespace
