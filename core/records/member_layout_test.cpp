/*
 * Checks six kinds of member record against literal byte offsets. One template writes the shared
 * fields through whichever record type it is given and compares the result with a row of offsets
 * from the caller. Two further tests write the fields that lie between byte 26 and the shared
 * tail, where the kinds differ. The comparisons cover the whole record, so a value that spills
 * into a neighbouring field fails as well.
 */
#include "core/records/member_layout.h"

#include "core/records/ballot_member_record.h"
#include "core/records/ballot_substitute_record.h"
#include "core/records/golden_record_test_support.h"
#include "core/records/special_ballot_member_record.h"
#include "core/records/special_ballot_substitute_record.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_view_literals;
using core::Currency;

// Gives the bytes expected of a text field that was set: blanks up to its width. A field never set
// stays zero instead, so the two cases differ in the comparison.
std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}

// Where the shared fields of one kind of member record stand in its file.
struct SharedOffsets {
    // The rows below fill these by position and all are of one type, so two swapped numbers still
    // compile; keep this order.
    std::size_t size, tipoTariffa, compoNum, cognome, nome, indirizzo, qualifica, partecipazione,
        codiceFiscale, onorario;
};

template <typename Record>
void expectSharedFieldsAt(const SharedOffsets& at) {
    Record r;
    // 16 characters: the 14-wide Elezione loses the last two, while the 30-wide TipoTariffa set
    // below keeps them all.
    r.set(r.Elezione, "Europee_Comunali");
    r.set(r.Data, "09-06-24");
    r.set(r.Seggio, 12);
    r.set(r.SonoSeggio, 3);
    r.set(r.TipoTariffa, "Europee_Comunali");
    r.set(r.CompoNum, 2);
    r.set(r.Cognome, "D'ANGELO");
    // The accented letter takes two bytes in this source but one, D2, in the record, so the
    // expected text is spelled with the stored byte before it is padded to 30.
    r.set(r.Nome, "NICCOLÒ");
    r.set(r.Indirizzo, "Via Roma, 1");
    r.set(r.Qualifica, "Segretario");
    r.set(r.Partecipazione, "SI");
    r.set(r.CodiceFiscale, "DNGNCL80A01H501X");
    // The raw value counts ten-thousandths: 120 * 10000 = 1200000 = 124F80 in hex, stored as 80 4F
    // 12.
    r.set(r.onorario, Currency::fromRaw(1200000));  // 120,00
    EXPECT_EQ(r.kSize, at.size);
    EXPECT_TRUE(core::holdsExactly(r, {
        {0, "Europee_Comuna"},  // the type is cut to 14 characters
        {14, "09-06-24"},
        {22, "\x0C\x00"sv},
        {24, "\x03\x00"sv},
        {at.tipoTariffa, padded("Europee_Comunali", 30)},
        {at.compoNum, "\x02\x00"sv},
        {at.cognome, padded("D'ANGELO", 30)},
        {at.nome, padded("NICCOL\xD2", 30)},
        {at.indirizzo, padded("Via Roma, 1", 60)},
        {at.qualifica, "Segretario"},
        {at.partecipazione, "SI"},
        {at.codiceFiscale, "DNGNCL80A01H501X"},
        {at.onorario, "\x80\x4F\x12\x00\x00\x00\x00\x00"sv},
    }));
}

// A row follows from where its tail starts. With the tail at 28, the member number is at 28 + 30 =
// 58, the surname at 60 and the fee at 28 + 180 = 208, and 8 more bytes give the size 216. The
// rows are written out so that they don't repeat the layout's own arithmetic.
TEST(MemberLayoutTest, EveryKindOfMemberRecordKeepsTheSharedFieldsAtItsOwnOffsets) {
    // size, tariff type, member number, surname, first name, address, role, participation, fiscal code, fee
    {
        // Failures inside the template carry the same line numbers for all kinds; the trace names
        // the record, and lasts only to the end of its block.
        SCOPED_TRACE("StationMemberRecord");
        expectSharedFieldsAt<core::StationMemberRecord>({216, 28, 58, 60, 90, 120, 180, 190, 192, 208});
    }
    {
        SCOPED_TRACE("SubstituteRecord");
        expectSharedFieldsAt<core::SubstituteRecord>({218, 30, 60, 62, 92, 122, 182, 192, 194, 210});
    }
    {
        SCOPED_TRACE("BallotMemberRecord");
        expectSharedFieldsAt<core::BallotMemberRecord>({246, 58, 88, 90, 120, 150, 210, 220, 222, 238});
    }
    {
        SCOPED_TRACE("BallotSubstituteRecord");
        // The tail starts at 60: 26 bytes of head, two numbers of 2 bytes and a date field of 30.
        expectSharedFieldsAt<core::BallotSubstituteRecord>({248, 60, 90, 92, 122, 152, 212, 222, 224, 240});
    }
    {
        SCOPED_TRACE("SpecialBallotMemberRecord");
        expectSharedFieldsAt<core::SpecialBallotMemberRecord>({224, 36, 66, 68, 98, 128, 188, 198, 200, 216});
    }
    {
        SCOPED_TRACE("SpecialBallotSubstituteRecord");
        expectSharedFieldsAt<core::SpecialBallotSubstituteRecord>({226, 38, 68, 70, 100, 130, 190, 200, 202, 218});
    }
}

TEST(MemberLayoutTest, MembersCountTheStationWhereSubstitutesLinkTheMemberReplaced) {
    core::StationMemberRecord member;
    member.set(member.NumComponenti, 7);
    EXPECT_TRUE(core::holdsExactly(member, {{26, "\x07\x00"sv}}));

    core::SubstituteRecord substitute;
    // 300 is 012C in hex, so both bytes are in use and their order shows: 2C at 26, 01 at 27.
    substitute.set(substitute.RecCompo, 300);
    substitute.set(substitute.Composto, 7);
    EXPECT_TRUE(core::holdsExactly(substitute, {{26, "\x2C\x01"sv}, {28, "\x07\x00"sv}}));
}

// The ballot date field is 30 wide in the ordinary ballot records but 8 in the special ones, hence
// padding in the first two expectations and none in the last two.
TEST(MemberLayoutTest, BallotRecordsInsertTheBallotDateAfterTheNumbers) {
    core::BallotMemberRecord member;
    member.set(member.NumComponenti, 7);
    member.set(member.dataBallottaggio, "23-06-24");
    EXPECT_TRUE(core::holdsExactly(member, {{26, "\x07\x00"sv}, {28, padded("23-06-24", 30)}}));

    core::BallotSubstituteRecord substitute;
    substitute.set(substitute.RecCompo, 300);
    substitute.set(substitute.Composto, 7);
    substitute.set(substitute.dataBallottaggio, "23-06-24");
    EXPECT_TRUE(core::holdsExactly(substitute, {{26, "\x2C\x01"sv}, {28, "\x07\x00"sv}, {30, padded("23-06-24", 30)}}));

    core::SpecialBallotMemberRecord specialMember;
    specialMember.set(specialMember.NumComponenti, 5);
    // Longer than the 8-wide field: the rest must be dropped, as the tail begins right behind it
    // at 36 and is expected to be zero.
    specialMember.set(specialMember.dataBallottaggio, "23-06-24 and more");
    EXPECT_TRUE(core::holdsExactly(specialMember, {{26, "\x05\x00"sv}, {28, "23-06-24"}}));

    core::SpecialBallotSubstituteRecord specialSubstitute;
    specialSubstitute.set(specialSubstitute.RecCompo, 2);
    specialSubstitute.set(specialSubstitute.Composto, 5);
    specialSubstitute.set(specialSubstitute.dataBallottaggio, "23-06-24");
    EXPECT_TRUE(core::holdsExactly(specialSubstitute, {{26, "\x02\x00"sv}, {28, "\x05\x00"sv}, {30, "23-06-24"}}));
}

}  // namespace
