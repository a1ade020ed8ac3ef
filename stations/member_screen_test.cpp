/*
 * Checks the path of a member through the entry form without any form or file: the role his number
 * gives him, the filling of a record from box texts, the refusals before a save, and the fiscal
 * code boxes. The tests build their screens and records in memory and share no state. Texts use
 * Italian number and date forms, such as "1.234,5" and "01/01/1980".
 */
#include "stations/member_screen.h"

#include "stations/fiscal_code_input.h"
#include "stations/member_roles.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

using core::StationKind;
using core::StationMemberRecord;

TEST(MemberRoles, TheRoleFollowsTheMemberNumberByKindOfStation) {
    struct Case {
        StationKind kind;
        double number;
        std::optional<std::string_view> role;
    };
    // Number 2 tells the kinds apart: kSegretario on a normal station, kScrutatore on a special
    // one. Number 0 has no role on either.
    for (const Case& c : {Case{StationKind::Normal, 1, kPresidente}, Case{StationKind::Normal, 2, kSegretario},
                          Case{StationKind::Normal, 3, kScrutatore}, Case{StationKind::Normal, 0, std::nullopt},
                          Case{StationKind::Special, 2, kScrutatore}, Case{StationKind::Special, 1, kPresidente},
                          Case{StationKind::Special, 0, std::nullopt}})
        EXPECT_EQ(roleForMember(c.kind, c.number), c.role) << c.number;
}

TEST(MemberScreen, ANumberThatDoesNotConvertKeepsTheBuffersValue) {
    StationMemberRecord record;
    // Set beforehand to values other than zero, so that a field left alone can be told from one
    // overwritten by a failed conversion.
    record.set(StationMemberRecord::SonoSeggio, 7);
    record.set(StationMemberRecord::Seggio, 9);
    fillMemberRecord(record, {.elezione = "Politiche_Regionali", .seggio = "abc", .sonoSeggio = "", .composto = "4",
                              .compoNum = "2", .onorario = "1.234,5"});
    EXPECT_EQ(record.get(StationMemberRecord::SonoSeggio), 7);
    EXPECT_EQ(record.get(StationMemberRecord::Seggio), 9);
    EXPECT_EQ(record.get(StationMemberRecord::NumComponenti), 4);
    EXPECT_EQ(record.get(StationMemberRecord::CompoNum), 2);
    // Nineteen characters go in and the field keeps the first 14.
    EXPECT_EQ(record.get(StationMemberRecord::Elezione), "Politiche_Regi");
    // The dot groups thousands and the comma starts the decimals. A raw unit is a ten-thousandth,
    // so 5000 is the 0.50 of "1.234,5".
    EXPECT_EQ(record.get(StationMemberRecord::onorario), core::Currency::fromWhole(1234) + core::Currency::fromRaw(5000));
}

TEST(MemberScreen, ASaveIsRefusedForAFeeThatIsNoAmountAndForCountsOutOfRange) {
    struct Case {
        StationKind kind;
        MemberScreen screen;
        std::optional<RefusedBox> refused;
    };
    // The count equals the member number, which is the lowest count allowed, so lowering it to 2
    // is enough to be refused.
    const MemberScreen good{.sonoSeggio = "15", .composto = "3", .compoNum = "3", .qualifica = "Scrutatore",
                            .onorario = "95,00"};
    const auto with = [&](auto change) {
        MemberScreen s = good;
        change(s);
        return s;
    };
    // A case changes at most one box of the good screen, so the refused box follows from that
    // change alone. "40000" is a whole number but lies above 32767, the 16-bit limit.
    const Case cases[] = {
        {StationKind::Special, good, std::nullopt},
        {StationKind::Special, with([](MemberScreen& s) { s.onorario = ""; }), RefusedBox::Fee},
        {StationKind::Normal, with([](MemberScreen& s) { s.onorario = "abc"; }), RefusedBox::Fee},
        {StationKind::Special, with([](MemberScreen& s) { s.sonoSeggio = "abc"; }), RefusedBox::StationNumber},
        {StationKind::Special, with([](MemberScreen& s) { s.sonoSeggio = "40000"; }), RefusedBox::StationNumber},
        {StationKind::Normal, with([](MemberScreen& s) { s.sonoSeggio = "abc"; }), std::nullopt},
        {StationKind::Normal, with([](MemberScreen& s) { s.composto = '2'; }), RefusedBox::MemberCount},
        {StationKind::Special, with([](MemberScreen& s) { s.composto = '0'; }), RefusedBox::MemberCount},
        {StationKind::Normal, with([](MemberScreen& s) { s.composto = "2,5"; }), RefusedBox::MemberCount},
    };
    for (const Case& c : cases) {
        const auto refusal = checkMemberSave(c.kind, c.screen);
        EXPECT_EQ(refusal ? std::optional(refusal->box) : std::nullopt, c.refused)
            << c.screen.onorario << "|" << c.screen.sonoSeggio << "|" << c.screen.composto;
    }
    EXPECT_EQ(checkMemberSave(StationKind::Normal, with([](MemberScreen& s) { s.onorario = ""; }))->message,
              (core::Message{"Inserire l'importo", "Tariffa componente Scrutatore"}));
}

TEST(FiscalCodeInput, TheCodeNeedsADateAndABirthplaceCodeHasFourLettersOrDigits) {
    // The blanks around the sex and the birthplace do not reach the code. The next line gives a
    // day that February lacks, and no code comes back.
    EXPECT_EQ(fiscalCodeFromBoxes("Rossi", "Mario", "01/01/1980", " M ", " H501 "), "RSSMRA80A01H501U");
    EXPECT_EQ(fiscalCodeFromBoxes("Rossi", "Mario", "31/02/1980", "M", "H501"), std::nullopt);
    EXPECT_EQ(birthDateOnLeaving("1/1/80"), "01/01/1980");
    // A text that is no date comes back unchanged, so what the person typed is not lost.
    EXPECT_EQ(birthDateOnLeaving("ieri"), "ieri");
    for (std::string_view code : {"H501", "Z110"}) EXPECT_TRUE(isBirthplaceCode(code)) << code;
    for (std::string_view code : {"?", "", "h501", "H50", "H5 1", "H5011"}) EXPECT_FALSE(isBirthplaceCode(code)) << code;
}

}  // namespace
}  // namespace stations
