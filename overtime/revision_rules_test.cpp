/*
 * Checks the rules behind the revision form: which frames show, how an employee is found, the
 * period figures, the two lists, the partial writes and the question texts. Tests that need files
 * build an election under a TestRoot, append records through the Election helper and then call the
 * functions with a FileNumbers of their own. Records are found by position, so the order of the
 * helper calls decides what each assertion sees. Written files are compared byte by byte where a
 * write must leave its neighbours alone.
 */
#include "core/file_numbers.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "core/test_root.h"
#include "overtime/revision_lists.h"
#include "overtime/revision_pools.h"
#include "overtime/revision_search.h"
#include "overtime/revision_test_election.h"
#include "overtime/revision_writes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace overtime {
namespace {

using Employee = core::EmployeeOvertimeRecord;
using Extra = core::ExtraPeriodRecord;
using Control = core::OvertimeControlRecord;
using Outcome = EmployeeLoad::Outcome;
using testing::Election;

// The two-digit year decides as much as the type: "Politiche_Regionali" shows all four frames in
// 13 and none in 14. "Comunali" shows none even in 13, and an empty date shows none.
TEST(RevisionElection, FramesFollowTypeAndYear) {
    const struct {
        const char *type, *date;
        ExtraFrames frames;
    } cases[] = {
        {"Politiche_Regionali", "12-04-13", {true, true, true, true}},
        {"Politiche_Regionali", "12-04-14", {}},
        {"Europee_Comunali", "12-04-13", {true, true, false, false}},
        {"Europee_Comunali", "25-05-14", {}},
        {"Europee_Comunali", "09-06-24", {}},
        {"Referendum", "12-04-13", {true, false, false, false}},
        {"Referendum_Comunali", "12-04-09", {true, false, false, false}},
        {"Referendum", "12-04-24", {}},
        {"Comunali", "12-04-13", {}},
        {"Politiche", "", {}},
        {"politiche_regionali", "12-04-13", {true, false, false, false}},  // names compare with their case
    };
    for (const auto& c : cases) EXPECT_EQ(framesFor(c.type, c.date), c.frames) << c.type << " " << c.date;
}

// The second argument is the record count, here 3, so "4" and " 12" fail for being past the end. A
// comma ends the number, so "2,6" gives 2, while a point is a decimal sign and "2.6" rounds to 3.
TEST(RevisionElection, TheNumberBoxNamesARecordOrNothing) {
    const struct {
        const char* text;
        std::optional<std::int16_t> number;
    } cases[] = {
        {"1", 1},    {"3", 3},        {" 12", std::nullopt}, {"2,6", 2}, {"2.6", 3}, {"", std::nullopt},
        {"0", std::nullopt}, {"-1", std::nullopt}, {"abc", std::nullopt}, {"4", std::nullopt},
        {"40000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(employeeNumber(c.text, 3), c.number) << '"' << c.text << '"';
    // The same text with its leading blank is accepted once there are 12 records, which shows that
    // the blank was not the reason for the refusal above.
    EXPECT_EQ(employeeNumber(" 12", 12), 12);
}

// The election has three employees but one "Quartum.tvd" record and no "Pentium.tvd", so one setup
// covers a stored period record, one past the end of its file and a file that does not exist yet.
TEST(RevisionSearch, LoadsTheEmployeeTheLastRecordAndThePeriodRecords) {
    core::testing::TestRoot root;
    const Election election(root, "Politiche_Regionali", "15-03-09");
    Control control;
    control.set(Control::Mensile1, 120);
    control.setPhase(2, core::PhaseFlag::Liquidation);
    election.append("Meirin.tvd", control);
    election.employee(1, "Rossi Mario", {15, 24, 0});
    election.employee(2, "Verdi Anna", {1, 2, 3});
    election.employee(3, "Bianchi Ugo", {0, 0, 0});
    election.extra("Quartum.tvd", 1, "01-03-09", "31-03-09", {5, 0, 1});

    core::FileNumbers numbers;
    EmployeeLoad load = loadEmployee(numbers, election.type(), election.date(), "1", true, true);
    ASSERT_EQ(load.outcome, Outcome::Loaded);
    EXPECT_EQ(load.control.get(Control::Mensile1), 120);
    // Nome comes back at its full width: 11 letters and 49 blanks make 60 characters.
    EXPECT_EQ(load.employee.get(Employee::Nome), "Rossi Mario" + std::string(49, ' '));
    ASSERT_TRUE(load.last);
    EXPECT_EQ(load.last->get(Employee::MoUtil), 30);
    ASSERT_TRUE(load.period4 && load.period5);
    EXPECT_EQ(load.period4->start(), "01-03-09");
    EXPECT_FALSE(load.period5->stored);  // "Pentium.tvd" made empty by the search
    EXPECT_EQ(load.period5->start(), "");
    // A load leaves none of the numbers 3 to 6 open, so the next load or save starts with them
    // free.
    EXPECT_FALSE(numbers.isOpen(3) || numbers.isOpen(4) || numbers.isOpen(5) || numbers.isOpen(6));

    load = loadEmployee(numbers, election.type(), election.date(), "2", true, false);
    ASSERT_EQ(load.outcome, Outcome::Loaded);
    EXPECT_FALSE(load.period4->stored);  // beyond the end of "Quartum.tvd": empty dates, no hours
    EXPECT_EQ(load.period4->record.get(Extra::A4Fer), 0);
    EXPECT_FALSE(load.period5);

    // An unknown employee still delivers the control record, so the phase flags can be read
    // whatever the number box holds.
    for (const char* number : {"4", "0", "", "-2", "x"}) {
        load = loadEmployee(numbers, election.type(), election.date(), number, false, false);
        EXPECT_EQ(load.outcome, Outcome::NoSuchEmployee) << number;
        EXPECT_EQ(load.control.phase(2), core::PhaseFlag::Liquidation) << number;
    }
    // The election is missing when either its type or its date has no folder. Texts that are not a
    // plain folder name, such as ".." or a date with slashes, end the same way.
    for (const auto& [type, date] : {std::pair{"Comunali", "15-03-09"}, {"Politiche_Regionali", "16-03-09"},
                                     {"..", "15-03-09"}, {"Politiche_Regionali", "15/03/09"}}) {
        EXPECT_EQ(loadEmployee(numbers, type, date, "1", false, false).outcome, Outcome::ElectionMissing)
            << type << " " << date;
    }
    // Looking for an election must not create its folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(root / "Elezioni/Comunali"));
}

TEST(RevisionPools, HoursUsedAndIndividualMaximum) {
    core::testing::TestRoot root;
    const Election election(root, "Comunali", "15-04-24");
    core::FileNumbers numbers;
    EXPECT_EQ(periodHoursUsed(numbers, election.type(), election.date(), 1), std::nullopt);  // no record yet
    election.employee(1, "A", {15, 24, 0});
    election.employee(2, "B", {20000, 20000, 0});  // past 16 bits together
    // 15 + 24 + 20000 + 20000 = 40039, which a 16-bit sum could not hold.
    EXPECT_EQ(periodHoursUsed(numbers, election.type(), election.date(), 1), 40039);
    // A period file without records gives nothing rather than 0, and so does an election that does
    // not exist.
    EXPECT_EQ(periodHoursUsed(numbers, election.type(), election.date(), 4), std::nullopt);
    EXPECT_EQ(periodHoursUsed(numbers, "Comunali", "16-04-24", 1), std::nullopt);

    // The election's year sets the rate, not the period's dates: 1 to 20 February gives 47 for an
    // election in 09 and 40, two hours a day, for one in 16. Both end days count, so 10-04 to
    // 09-04 is zero days and an empty caption, and 10-04 to 08-04 is minus one day and stays
    // negative.
    const struct {
        const char *start, *end, *electionDate;
        std::optional<std::string> caption;
    } cases[] = {
        {"01-04-24", "30-04-24", "15-04-24", "60"},
        {"01-02-09", "20-02-09", "15-04-09", "47"},
        {"01-02-09", "20-02-09", "15-04-16", "40"},
        {"01-03-09", "31-03-09", "", "70"},   // a typed date that gives no year still counts below 14
        {"10-04-09", "09-04-09", "15-04-09", ""},
        {"10-04-09", "08-04-09", "15-04-09", "-2"},
        {"//      ", "//      ", "15-04-09", std::nullopt},
        {"01-03-09", "", "15-04-09", std::nullopt},
        {"01-03-09", "//", "15-04-09", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(individualMaximumCaption(c.start, c.end, c.electionDate), c.caption) << c.start << ".." << c.end;
}

TEST(RevisionPools, PeriodsFourAndFiveFromTheirFiles) {
    core::testing::TestRoot root;
    const Election election(root, "Politiche_Regionali", "15-03-09");
    // The hours sit in record 1 of one file and record 2 of the other, with zeros in all the rest.
    // The sums of 10 and 1 are right only if every record is read, while the pool is taken from
    // record 7, the last.
    for (int n = 1; n <= 7; ++n) {
        election.extra("Quartum.tvd", n, "01-03-09", "31-03-09", {n == 1 ? std::int16_t(10) : std::int16_t(0), 0, 0});
        election.extra("Pentium.tvd", n, "01-03-09", "31-03-09", {n == 2 ? std::int16_t(1) : std::int16_t(0), 0, 0});
    }
    core::FileNumbers numbers;
    const ExtraPeriodFigures four =
        extraPeriodFigures(numbers, election.type(), election.date(), 4, "01-03-09", "31-03-09");
    EXPECT_EQ(four.maximum, 70);
    EXPECT_EQ(four.average, 40);
    EXPECT_NEAR(four.pool, 280, 1e-9);
    EXPECT_EQ(four.hoursUsed, 10);
    const ExtraPeriodFigures five =
        extraPeriodFigures(numbers, election.type(), election.date(), 5, "01-03-09", "31-03-09");
    EXPECT_EQ(five.maximum, 70);
    EXPECT_EQ(five.average, 40);
    // The pool keeps its fraction here, so it is compared with a tolerance; rounding is left to
    // whoever shows it.
    EXPECT_NEAR(five.pool, 279.3, 1e-9);  // shown "279"
    EXPECT_EQ(five.hoursUsed, 1);
    EXPECT_TRUE(extraPeriodFigures(numbers, election.type(), election.date(), 4, "//", "//").excluded);
    // The two boxes need not be padded alike to count as excluded.
    EXPECT_TRUE(extraPeriodFigures(numbers, election.type(), election.date(), 4, "//      ", "//").excluded);
}

TEST(RevisionLists, NamesAndThePeriodGrid) {
    core::testing::TestRoot root;
    const Election election(root, "Referendum", "15-03-09");
    election.employee(1, "Rossi Mario", {5, 2, 0});
    election.employee(2, "  Verdi Anna", {30000, 0, 0});
    // Number 12 is only the third record. The items and cells must therefore carry the stored
    // employee number, not the position in the file.
    election.employee(12, "Nero Ugo", {4000, 1, 1});
    election.extra("Quartum.tvd", 1, "01-03-09", "31-03-09", {3, 4, 5});
    core::FileNumbers numbers;

    const std::vector<std::string> items = employeeNameItems(numbers, election.type(), election.date());
    ASSERT_EQ(items.size(), 3u);
    // The 60 characters of the stored name and 10 blanks fill the first 70 places, which puts the
    // number at the 71st.
    EXPECT_EQ(items[0], "Rossi Mario" + std::string(49, ' ') + std::string(10, ' ') + "1");
    EXPECT_EQ(numberOfNameItem(items[2]), "12");

    const EmployeeList period1 = employeeList(numbers, election.type(), election.date(), 1);
    ASSERT_EQ(period1.rows.size(), 3u);
    EXPECT_EQ(period1.rows[0].nameCell, " Rossi Mario" + std::string(80, ' ') + "1");
    EXPECT_EQ(period1.rows[0].hours, (std::array<long, 3>{5, 2, 0}));
    EXPECT_EQ(period1.rows[0].total, 7);
    // The two blanks stored before the name are gone; the one in front belongs to the cell.
    EXPECT_EQ(period1.rows[1].nameCell, " Verdi Anna" + std::string(80, ' ') + "2");
    EXPECT_EQ(period1.totals.nameCell, std::string(50, ' ') + "Totali");
    // The columns add up to 5 + 30000 + 4000 = 34005, 2 + 0 + 1 = 3 and 0 + 0 + 1 = 1, together
    // 34009.
    EXPECT_EQ(period1.totals.hours, (std::array<long, 3>{34005, 3, 1}));
    EXPECT_EQ(period1.totals.total, 34009);  // not bounded to 16 bits
    EXPECT_EQ(numberOfListCell(period1.rows[2].nameCell), "12");
    EXPECT_EQ(numberOfListCell(period1.rows[0].nameCell), "1");

    const EmployeeList period4 = employeeList(numbers, election.type(), election.date(), 4);
    EXPECT_EQ(period4.rows[0].hours, (std::array<long, 3>{3, 4, 5}));
    EXPECT_EQ(period4.rows[2].total, 0);  // past the end of "Quartum.tvd"
    // A missing election gives an empty list, not an error.
    EXPECT_EQ(employeeList(numbers, election.type(), "16-03-09", 1).rows.size(), 0u);
}

// A list of hundreds of employees holds every one in record order with its own hours, and the
// period-4 hours of the same record numbers; records past the end of "Quartum.tvd" show none.
TEST(RevisionLists, ALongListHoldsEveryEmployeeInOrder) {
    constexpr int kEmployees = 700, kInQuartum = 450;
    core::testing::TestRoot root;
    const Election election(root, "Referendum", "15-03-09");
    const auto hours = [](int n) {
        return std::array<std::int16_t, 3>{static_cast<std::int16_t>(n % 97), static_cast<std::int16_t>(n % 13), 1};
    };
    for (int n = 1; n <= kEmployees; ++n) election.employee(n, ("Dipendente " + std::to_string(n)).c_str(), hours(n));
    // Record n of "Quartum.tvd" holds the hours of n + 1, so a row that took them from the
    // employee file would be noticed. Employee 1 has {1, 1, 1} of his own and {2, 2, 1} in period
    // 4.
    for (int n = 1; n <= kInQuartum; ++n) election.extra("Quartum.tvd", n, "01-03-09", "31-03-09", hours(n + 1));
    core::FileNumbers numbers;

    const EmployeeList period1 = employeeList(numbers, election.type(), election.date(), 1);
    const EmployeeList period4 = employeeList(numbers, election.type(), election.date(), 4);
    ASSERT_EQ(period1.rows.size(), static_cast<std::size_t>(kEmployees));
    ASSERT_EQ(period4.rows.size(), static_cast<std::size_t>(kEmployees));
    long total1 = 0;
    for (int n = 1; n <= kEmployees; ++n) {
        SCOPED_TRACE(n);
        const EmployeeListRow& row = period1.rows[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(row.nameCell, " Dipendente " + std::to_string(n) + std::string(80, ' ') + std::to_string(n));
        const auto own = hours(n);
        EXPECT_EQ(row.hours, (std::array<long, 3>{own[0], own[1], own[2]}));
        total1 += row.total;
        // From record 451 on the period file has ended, and the expected hours are all zero.
        const auto extra = n <= kInQuartum ? hours(n + 1) : std::array<std::int16_t, 3>{};
        EXPECT_EQ(period4.rows[static_cast<std::size_t>(n - 1)].hours,
                  (std::array<long, 3>{extra[0], extra[1], extra[2]}));
    }
    EXPECT_EQ(period1.totals.total, total1);
}

// A list row shows the name trimmed whatever letters it holds: accented ones (stored in the
// Windows code page) at its start, inside or at its end, or a name filling the whole field.
TEST(RevisionLists, NameCellsShowTheTrimmedNameWhateverItsLetters) {
    // This name leaves no padding to trim, so its last accented letter stands at the very edge of
    // the field and must not be cut off.
    const std::string full = std::string(58, 'A') + "\u00c8\u00e0";   // 60 characters
    const struct {
        const char* stored;
        std::string shown;
    } cases[] = {
        {"Rossi Mario", "Rossi Mario"},
        {"   Verdi Anna", "Verdi Anna"},
        {"\u00c8rcole Bianchi", "\u00c8rcole Bianchi"},
        {"Perr\u00f2 Nicol\u00f2", "Perr\u00f2 Nicol\u00f2"},
        {"D'Amico \u20ac", "D'Amico \u20ac"},
        {full.c_str(), full},
        {"", ""},
    };
    core::testing::TestRoot root;
    const Election election(root, "Referendum", "15-03-09");
    int number = 0;
    // The employees are numbered from 1 in the order of the table, which is why row k is expected
    // to end in k + 1.
    for (const auto& c : cases) election.employee(++number, c.stored, {1, 2, 3});
    core::FileNumbers numbers;
    const EmployeeList list = employeeList(numbers, election.type(), election.date(), 1);
    ASSERT_EQ(list.rows.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].stored);
        EXPECT_EQ(list.rows[k].nameCell, " " + cases[k].shown + std::string(80, ' ') + std::to_string(k + 1));
        // Even with an empty name the number can be picked, since it is whatever follows the last
        // blank.
        EXPECT_EQ(numberOfListCell(list.rows[k].nameCell), std::to_string(k + 1));
    }
}

// A pick names the whole employee number, however many digits it has, whatever the name ends with.
TEST(RevisionLists, PicksReadEveryDigitOfTheNumber) {
    // The numbers run from one digit to 32767, the largest a 16-bit field can hold. A name ending
    // in a digit, "Verdi Anna 2", shows that its 2 is not taken for part of the number.
    for (const int number : {1, 12, 500, 999, 1000, 5000, 20000, 32767}) {
        for (const char* name : {"Rossi Mario", "Verdi Anna 2", "Bianchi \u00c8lena"}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(number));
            Employee record;
            record.set(Employee::NDip, static_cast<std::int16_t>(number));
            record.set(Employee::Nome, name);
            // The item needs the padded name from the record because its number is found by
            // position. The cell below takes the bare name, as its number is found by the last
            // blank.
            const std::string item = record.get(Employee::Nome) + std::string(10, ' ') + std::to_string(number);
            EXPECT_EQ(numberOfNameItem(item), std::to_string(number));
            const std::string cell = ' ' + std::string(name) + std::string(80, ' ') + std::to_string(number);
            EXPECT_EQ(numberOfListCell(cell), std::to_string(number));
        }
    }
}

TEST(RevisionWrites, NameAndPhaseFlagsPatchOnlyTheirBytes) {
    core::testing::TestRoot root;
    const Election election(root, "Comunali", "15-04-24");
    election.employee(1, "Rossi Mario", {1, 2, 3});
    election.employee(2, "Verdi Anna", {4, 5, 6});
    Control control;
    control.set(Control::Irpef, core::Currency::fromWhole(100));
    election.append("Meirin.tvd", control);
    core::FileNumbers numbers;

    const std::string before = election.bytes("15-04-24.tvd");
    // These writers return a failure, so an empty optional, read as false, means that the write
    // succeeded.
    EXPECT_FALSE(writeEmployeeName(numbers, election.type(), election.date(), 2, "Verdi Anna Maria"));
    const std::string after = election.bytes("15-04-24.tvd");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The second record starts at byte 301 and its name takes bytes 12 to 71 of it, which are
        // bytes 313 to 372 of the file. Every byte outside that range, the whole first record
        // included, must be as before.
        if (i < 301 + 12 || i >= 301 + 72) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(after.substr(301 + 12, 60), "Verdi Anna Maria" + std::string(44, ' '));

    // Another form wrote the INAIL amount after the search: it stays.
    std::fstream meirin(root / (election.folder() + "/Meirin.tvd"), std::ios::in | std::ios::out | std::ios::binary);
    meirin.seekp(16);
    meirin.put('\x07');
    meirin.close();
    // The first call sets periods 1, 3 and 5 to liquidation, the second sets 3 and 4 back to
    // authorisation. Period 3 is in both, so the later call must win, while 1 and 5, not chosen
    // the second time, must keep their flag.
    EXPECT_FALSE(writePhaseFlags(numbers, election.type(), election.date(), {true, false, true, false, true},
                                 core::PhaseFlag::Liquidation));
    EXPECT_FALSE(writePhaseFlags(numbers, election.type(), election.date(), {false, false, true, true, false},
                                 core::PhaseFlag::Authorisation));
    const std::string flags = election.bytes("Meirin.tvd");
    EXPECT_EQ(flags[16], '\x07');
    // In period order the flags end as 1, 0, 0, 0, 1: only periods 1 and 5 are still in
    // liquidation. Byte 16 above kept the value put there between the search and this write.
    for (const auto& [offset, value] : {std::pair{36, 1}, {38, 0}, {40, 0}, {46, 0}, {60, 1}})
        EXPECT_EQ(flags[static_cast<std::size_t>(offset)], value) << "offset " << offset;

    // A missing election comes back as a failure text, which nameNotSaved turns into the message
    // to show.
    const auto failure = writeEmployeeName(numbers, "Comunali", "16-04-24", 1, "X");
    ASSERT_TRUE(failure);
    EXPECT_EQ(nameNotSaved(*failure).title, "Errore");
}

// A period that is not chosen leaves its place between the dashes empty, so the separators stay
// the same in number whatever is picked.
TEST(RevisionWrites, PhaseQuestionsNameTheChosenPeriods) {
    EXPECT_EQ(phaseQuestion(core::PhaseFlag::Liquidation, {true, false, false, false, false}).text,
              "State per attivare l'inserimento delle ore da liquidare del periodo 1°Periodo -  -  -  - . Attenzione, "
              "una volta attivato le ore autorizzate si disattivano e possono essere modificate solo dopo aver "
              "riattivato l'autorizzazione . Attivare?");
    const core::Message back = phaseQuestion(core::PhaseFlag::Authorisation, {false, false, true, true, false});
    // The compared start is 93 bytes long: 91 characters, with each of the two degree signs taking
    // two bytes in UTF-8.
    EXPECT_EQ(back.text.substr(0, 93), "State per attivare l'inserimento delle ore da autorizzare del  -  - 3° Periodo - "
                                       "4° Periodo");
    EXPECT_EQ(back.title, "Autorizzazione ore straordinario");
    EXPECT_EQ(back.buttons, core::Message::Buttons::YesNo);
}

}  // namespace
}  // namespace overtime
