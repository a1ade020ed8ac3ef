/*
 * Checks the member lists against two real record files, one of members and one of substitutes,
 * which the fixture opens empty and the tests fill by appending. Record order matters throughout,
 * because the lists are built by walking the files, so the order of the add calls is part of each
 * test. Most expectations compare rows as "station:number" pairs; the others check how names and
 * fields are padded or cut to their stored width.
 */
#include "printouts/station_lists.h"

#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace printouts {
namespace {

using core::StationKind;
using Member = core::StationMemberRecord;
using Substitute = core::SubstituteRecord;

// A station's member as the entry forms store it: `count` members in the station.
Member member(int station, int number, int count = 0, const std::string& surname = "") {
    // The default surname starts with two blanks so that trimming shows, and carries station and
    // number so that a row can be traced to its record. The count matters for special stations,
    // whose lists end by it; normal ones end where the station number changes.
    Member r;
    r.set(Member::Elezione, "Europee_Comunali");
    r.set(Member::Data, "09-06-13");
    r.set(Member::Seggio, 3);
    r.set(Member::SonoSeggio, static_cast<std::int16_t>(station));
    r.set(Member::NumComponenti, static_cast<std::int16_t>(count));
    r.set(Member::CompoNum, static_cast<std::int16_t>(number));
    r.set(Member::Cognome, surname.empty() ? "  ROSSI" + std::to_string(station) + "-" + std::to_string(number) : surname);
    r.set(Member::Nome, "MARIO");
    r.set(Member::Indirizzo, "Via Roma 1");
    r.set(Member::Qualifica, number == 1 ? "Presidente" : "Scrutatore");
    r.set(Member::Partecipazione, "SI");
    r.set(Member::CodiceFiscale, "RSSMRA80A01H501U");
    // The raw value counts ten-thousandths: 12345000 is 1234.50, shown as "1.234,50".
    r.set(Member::onorario, core::Currency::fromRaw(12345000));
    return r;
}

Substitute substitute(int station, int storedNumber, const std::string& surname) {
    // The stored number is kept in the list of one station but replaced by a running number in the
    // lists of all stations.
    Substitute r;
    r.set(Substitute::Elezione, "Europee_Comunali");
    r.set(Substitute::Data, "09-06-13");
    r.set(Substitute::SonoSeggio, static_cast<std::int16_t>(station));
    r.set(Substitute::CompoNum, static_cast<std::int16_t>(storedNumber));
    r.set(Substitute::Cognome, surname);
    r.set(Substitute::Nome, "LUIGI");
    r.set(Substitute::Qualifica, "Scrutatore");
    return r;
}

std::string text(const ReportRow& row, const std::string& field) {
    for (const auto& [name, value] : row)
        if (name == field) return db::valueText(value);
    // A missing field gives a text that no expectation matches, so the failure names the field.
    return "(no field " + field + ")";
}

class StationListsTest : public core::testing::RootTest {
protected:
    // The folder must exist before the record files are opened in it.
    StationListsTest() {
        root_.put("Elezioni/x");
        members = core::RecordFile::open(root_.path(), "Elezioni/Seggi.tvd", Member::kSize);
        substitutes = core::RecordFile::open(root_.path(), "Elezioni/SosSeggi.tvd", Substitute::kSize);
    }
    void add(std::initializer_list<Member> records) {
        for (const Member& r : records) ASSERT_TRUE(members.append(r));
    }
    void add(std::initializer_list<Substitute> records) {
        for (const Substitute& r : records) ASSERT_TRUE(substitutes.append(r));
    }
    // "station:number" of each row.
    static std::vector<std::string> numbered(const std::vector<ReportRow>& rows) {
        // Keeps the row order, so comparing the result checks sequence as well as content.
        std::vector<std::string> out;
        for (const ReportRow& row : rows) out.push_back(text(row, "SonoSeggio") + ":" + text(row, "CompoNum"));
        return out;
    }

    core::RecordFile members;
    core::RecordFile substitutes;
};

TEST_F(StationListsTest, StationNumbersAreListedOncePerRunOfRecords) {
    add({member(1, 1), member(1, 2), member(1, 3), member(2, 1), member(2, 2), member(3, 1)});
    EXPECT_EQ(stationNumbers(members).numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(stationNumbers(members).complete);
    // Station 1 comes back after station 3 and is listed again: numbers are compared with the
    // previous record, not with all those already found.
    add({member(1, 4)});
    EXPECT_EQ(stationNumbers(members).numbers, (std::vector<int>{1, 2, 3, 1}));
    // Writes an eighth, all-zero record and cuts ten bytes off it. If the walk reached it, the
    // read would not be complete and `complete` would turn false.
    ASSERT_TRUE(members.write(members.recordCount() + 1, std::vector<std::uint8_t>(Member::kSize)));
    std::filesystem::resize_file(members.path(), members.length() - 10);
    const StationNumbers torn = stationNumbers(members);
    EXPECT_TRUE(torn.complete) << "a torn last record is no record: the whole ones are all listed";
    EXPECT_EQ(torn.numbers, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(StationListsTest, OneStationListsItsMembersInSequenceThenItsOwnSubstitutesWithTheirNumbers) {
    // Station 2 has its member 4 before member 3. The walk waits for 3 when it meets 4, passes
    // over it and does not go back, so 2:4 is missing from the rows below.
    add({member(1, 1), member(2, 1), member(2, 2), member(2, 4), member(2, 3), member(3, 1)});
    add({substitute(3, 2, "BIANCHI"), substitute(2, 5, " VERDI"), substitute(2, 6, "NERI")});

    const std::vector<ReportRow> rows = oneStationRows(members, substitutes, 2);
    EXPECT_EQ(numbered(rows), (std::vector<std::string>{"2:1", "2:2", "2:3", "2:5", "2:6"}));
    const ReportRow& first = rows.front();
    EXPECT_EQ(text(first, "Componente"), "ROSSI2-1 MARIO");
    EXPECT_EQ(text(first, "onorario"), "1.234,50");
    // Texts come at the width of their field: Elezione keeps 14 characters and cuts the name,
    // while Indirizzo is filled with blanks to 60.
    EXPECT_EQ(text(first, "Elezione"), "Europee_Comuna");
    EXPECT_EQ(text(first, "Qualifica"), "Presidente");
    EXPECT_EQ(text(first, "Indirizzo"), "Via Roma 1" + std::string(50, ' '));
    // A substitute's first name keeps its 30 characters, hence the 25 blanks after LUIGI; the
    // members of this list have both names trimmed.
    EXPECT_EQ(text(rows[3], "Componente"), "VERDI LUIGI" + std::string(25, ' '));

    // With no member listed, the substitutes looked up are those of station 0, whatever number was
    // asked for; none is stored here, so the list is empty.
    EXPECT_TRUE(oneStationRows(members, substitutes, 7).empty());
    EXPECT_TRUE(oneStationRows(members, substitutes, 0).empty()) << "no member: the substitutes of station 0";
}

TEST_F(StationListsTest, AllNormalStationsOneListEachWithSubstitutesNumberedAfterTheLastMember) {
    // Stations must be numbered 1, 2, 3 in file order, since the normal walk counts them itself.
    // Six, seven and five members show that a list ends at the change of station, not at a fixed
    // size.
    for (int n = 1; n <= 6; ++n) add({member(1, n)});
    for (int n = 1; n <= 7; ++n) add({member(2, n)});
    for (int n = 1; n <= 5; ++n) add({member(3, n)});
    add({substitute(3, 40, "BIANCHI"), substitute(1, 41, "VERDI"), substitute(3, 42, "NERI")});

    const std::vector<StationList> lists = allStationLists(StationKind::Normal, members, substitutes);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].station, 1);
    // The member counter stands at 7 after six members, so the substitute stored as 41 becomes 7;
    // in station 3, with five members, 40 and 42 become 6 and 7.
    EXPECT_EQ(numbered(lists[0].rows).back(), "1:7");
    EXPECT_EQ(lists[1].rows.size(), 7u);
    EXPECT_EQ(numbered(lists[2].rows),
              (std::vector<std::string>{"3:1", "3:2", "3:3", "3:4", "3:5", "3:6", "3:7"}));
    EXPECT_EQ(text(lists[2].rows[5], "Componente"), "BIANCHI LUIGI" + std::string(25, ' '));
    EXPECT_EQ(text(lists[2].rows[0], "Componente"), "ROSSI3-1 MARIO" + std::string(25, ' '));
}

TEST_F(StationListsTest, SpecialStationsEndAtTheirMemberCountAndNumberSubstitutesFromSeven) {
    // The third argument is the member count that closes a special station: 3 for the first, 2 for
    // the second.
    add({member(1, 1, 3, "ROSSI"), member(1, 2, 3, "BRUNI"), member(1, 3, 3, "GIALLI"), member(2, 1, 2), member(2, 2, 2)});
    add({substitute(1, 4, "VERDI"), substitute(1, 5, "NERI")});

    const std::vector<StationList> lists = allStationLists(StationKind::Special, members, substitutes);
    ASSERT_EQ(lists.size(), 2u);
    // Substitutes start at 7 however many members there are, so the numbers jump from 3 to 7.
    EXPECT_EQ(numbered(lists[0].rows), (std::vector<std::string>{"1:1", "1:2", "1:3", "1:7", "1:8"}));
    // Special stations list the surname alone at its stored 30 characters, for members and
    // substitutes alike.
    EXPECT_EQ(text(lists[0].rows[0], "Componente"), "ROSSI" + std::string(25, ' '));
    EXPECT_EQ(text(lists[0].rows[4], "Componente"), "NERI" + std::string(26, ' '));
    EXPECT_EQ(numbered(lists[1].rows), (std::vector<std::string>{"2:1", "2:2"}));
}

TEST_F(StationListsTest, AnEmptyMemberFileGivesNoListAndReportsKeepTheirKinds) {
    EXPECT_TRUE(allStationLists(StationKind::Normal, members, substitutes).empty());
    EXPECT_EQ(oneStationReport(StationKind::Normal, "Politiche_Comunali"), "conaltri.rpt");
    EXPECT_EQ(oneStationReport(StationKind::Special, "Provinciali_Comunali"), "Speconaltri.rpt");
    // Having Comunali in the name is not enough: Politiche_Comunali and Provinciali_Comunali are
    // the two types with a report of their own.
    EXPECT_EQ(oneStationReport(StationKind::Normal, "Europee_Comunali"), "seggi.rpt");
    EXPECT_EQ(oneStationReport(StationKind::Special, "Politiche"), "SegSpeciale.rpt");
    EXPECT_EQ(allStationsReport(StationKind::Normal), "seggi.rpt");
    EXPECT_EQ(allStationsReport(StationKind::Special), "SegSpeciale.rpt");
}

}  // namespace
}  // namespace printouts
