// The rules of the two pool maintenance forms: which extra periods an election has, the deletion's
// list entries and limits, the new figures of a date change, and what both saves do when a file
// cannot be written.
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "core/test_root.h"
#include "overtime/date_change.h"
#include "overtime/employee_deletion.h"
#include "overtime/extra_periods.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace overtime {
namespace {

namespace fs = std::filesystem;
using core::EmployeeOvertimeRecord;
using core::ExtraPeriodRecord;
using core::OvertimeControlRecord;

// Both the election type and the year of the date decide: Europee_Comunali has both extra periods
// in 2013 and neither in 2024. The two forms differ in this table for a plain Referendum alone,
// where the date change has one extra period and the deletion has none, so the two functions
// cannot be merged.
TEST(ExtraPeriodsTest, TheTwoFormsByTypeAndYear) {
    struct Case {
        const char* type;
        const char* date;
        ExtraPeriods deletion, dateChange;
    };
    const Case cases[] = {
        {"Regionali", "12-06-11", {true, false}, {true, false}},
        {"Politiche_Regionali", "13-04-08", {true, true}, {true, true}},
        {"Europee_Comunali", "26-05-13", {true, true}, {true, true}},
        {"Referendum_Comunali", "26-05-13", {true, false}, {true, false}},
        {"Referendum", "26-05-13", {false, false}, {true, false}},
        {"Politiche", "26-05-13", {false, false}, {false, false}},
        {"comunali", "26-05-13", {false, false}, {false, false}},  // compared exactly
        {"Comunali", "26-05-14", {false, false}, {false, false}},
        {"Europee_Comunali", "26-05-24", {false, false}, {false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deletionExtraPeriods(c.type, c.date), c.deletion) << c.type << " " << c.date;
        EXPECT_EQ(dateChangeExtraPeriods(c.type, c.date), c.dateChange) << c.type << " " << c.date;
    }
}

// The entry is the link from the list back to the record, so the number must be readable from the
// text alone, at one digit or at five. Blanks around the stored name are dropped before the
// padding is added.
TEST(EmployeeDeletionTest, AListEntryGivesItsNumberBack) {
    EmployeeOvertimeRecord record;
    record.set(EmployeeOvertimeRecord::Nome, "  ROSSI MARIO  ");
    record.set(EmployeeOvertimeRecord::NDip, 12);
    const std::string entry = deletionListEntry(record);
    EXPECT_EQ(entry, "ROSSI MARIO" + std::string(33, ' ') + "12");
    EXPECT_EQ(employeeNumberOfEntry(entry), 12);
    record.set(EmployeeOvertimeRecord::NDip, 12345);
    EXPECT_EQ(employeeNumberOfEntry(deletionListEntry(record)), 12345);
}

// Full entries come to 47 characters: 42 of name and 5 for the number. A five-digit number needs
// one more blank before it, so the name is cut to 41. The accented letter counts as one character,
// which makes "NICCOLÒ " 8 and leaves room for 34 more.
TEST(EmployeeDeletionTest, ALongNameLeavesTheNumberInsideWhatTheListShows) {
    // The list shows 47 characters: the blanks give way first, down to those that keep the number
    // alone in the last five characters, then the name is cut.
    const struct { std::string name; std::int16_t number; std::string entry; } cases[] = {
        {std::string(30, 'A'), 7, std::string(30, 'A') + std::string(16, ' ') + "7"},
        {std::string(42, 'B'), 7, std::string(42, 'B') + "    7"},
        {std::string(45, 'B'), 7, std::string(42, 'B') + "    7"},
        {std::string(60, 'C'), 123, std::string(42, 'C') + "  123"},
        {std::string(60, 'C'), 12345, std::string(41, 'C') + " 12345"},
        {"NICCOL\u00d2 " + std::string(50, 'D'), 9, "NICCOL\u00d2 " + std::string(34, 'D') + "    9"},
    };
    // Names of 42 and 45 letters end up as the same entry, so the number, not the name, has to
    // identify the employee.
    for (const auto& c : cases) {
        EmployeeOvertimeRecord record;
        record.set(EmployeeOvertimeRecord::Nome, c.name);
        record.set(EmployeeOvertimeRecord::NDip, c.number);
        const std::string entry = deletionListEntry(record);
        EXPECT_EQ(entry, c.entry);
        EXPECT_EQ(employeeNumberOfEntry(entry), c.number) << entry;
    }
}

// The full month is 70 hours in 2013 and 60 in 2014, scaled by days / 30: 27 days give 70 x 27 /
// 30 = 63, and 315 for five employees. The pool comes from the unrounded share, so 28 days in
// period 4 show 65 but give 5 x 65.33 = 327, not 325. A span of 59 days still gets no more than
// the full month, and a date that cannot be read leaves both texts blank.
TEST(EmployeeDeletionTest, LimitsForFiveEmployeesByPeriodAndYear) {
    struct Case {
        int period;
        const char* start;
        const char* end;
        int year;
        const char* individual;
        const char* pool;
    };
    const Case cases[] = {
        {1, "01-03-13", "31-03-13", 13, "70", "350"},  // 31 days count 30
        {1, "01-03-14", "31-03-14", 14, "60", "300"},
        {2, "01-02-13", "27-02-13", 13, "63", "315"},  // February: 27 days stay 27...
        {3, "01-02-13", "28-02-13", 13, "70", "350"},  // ...28 count 30
        {1, "15-01-13", "14-03-13", 13, "70", "350"},
        {4, "01-02-13", "28-02-13", 13, "65", "327"},  // periods 4 and 5: 28 days are 28
        {5, "01-05-13", "31-05-13", 13, "70", "350"},
        {1, "ab", "31-03-13", 13, "", ""},
    };
    for (const Case& c : cases) {
        const DeletionLimits limits = deletionLimits(c.period, c.start, c.end, c.year, 5);
        EXPECT_FALSE(limits.excluded);
        EXPECT_EQ(limits.individual, c.individual) << c.period << " " << c.start;
        EXPECT_EQ(limits.pool, c.pool) << c.period << " " << c.start;
    }
    // Blank date masks mean the period is not held at all, which is different from the unreadable
    // date above.
    EXPECT_TRUE(deletionLimits(2, "//      ", "//      ", 13, 5).excluded);
}

// The limit follows the year, while the individual hours and the pool follow the staffing: 28 days
// in 2013 give a limit of 65 from 70 hours, but 60 x 28 / 30 = 56 for the employee. With both
// flags set, period 5 first cuts 70 / 30 to 2 whole hours a day, so 30 days make 60 and four
// employees 240. An end before the start is not refused: 10 May to 1 May counts as -8 days and
// gives -16.
TEST(DateChangeTest, NewFiguresOfAPeriod) {
    struct Case {
        int period;
        const char* start;
        const char* end;
        int year;
        PeriodStaffing staffing;
        const char* limit;
        const char* individual;
        const char* pool;
    };
    const Case cases[] = {
        {1, "01-05-15", "15-05-15", 15, {60, 10}, "30", "30", "300"},
        {2, "01-05-15", "15-05-15", 15, {40, 3}, "30", "20", "60"},
        {1, "01-05-13", "30-05-13", 13, {60, 10}, "70", "60", "600"},
        {3, "01-02-13", "28-02-13", 13, {60, 1}, "65", "56", "56"},  // no February rule here
        {4, "01-05-13", "30-05-13", 13, {70, 4, true}, "70", "70", "280"},
        {5, "01-05-13", "30-05-13", 13, {70, 4, true, true}, "70", "60", "240"},  // whole hours a day: 2
        {5, "", "", 13, {70, 4, true, true}, "", "0", "0"},
        {1, "10-05-15", "01-05-15", 15, {60, 10}, "-16", "-16", "-160"},
    };
    for (const Case& c : cases) {
        const NewPeriodFigures figures = newPeriodFigures(c.period, c.start, c.end, c.year, c.staffing);
        EXPECT_FALSE(figures.excluded);
        EXPECT_EQ(figures.limit, c.limit) << c.period << " " << c.start;
        EXPECT_EQ(figures.individual, c.individual) << c.period << " " << c.start;
        EXPECT_EQ(figures.pool, c.pool) << c.period << " " << c.start;
    }
    // The mask may come bare or padded to the width of a date; both forms exclude the period and
    // show zeros.
    for (auto [start, end] : {std::pair{"//", "//"}, std::pair{"//      ", "//      "}}) {
        const NewPeriodFigures excluded = newPeriodFigures(1, start, end, 13, {60, 10});
        EXPECT_TRUE(excluded.excluded);
        EXPECT_EQ(excluded.individual, "0");
        EXPECT_EQ(excluded.pool, "0");
    }
    // One blank mask is not enough: the period is excluded only when start and end are both blank.
    EXPECT_FALSE(newPeriodFigures(1, "//", "30-05-13", 13, {60, 10}).excluded);
}

// The tenth day after the decree still counts as in time, so 11 March is stored and 12 March is
// refused. An empty date does not block the save: it is stored, and the message only informs.
TEST(DateChangeTest, TheTenDayRuleOfTheAuthorisationDates) {
    EXPECT_TRUE(decideAuthorisationDates("01-03-10", "11-03-10").store);
    EXPECT_FALSE(decideAuthorisationDates("01-03-10", "11-03-10").message);
    const AuthorisationDatesDecision late = decideAuthorisationDates("01-03-10", "12-03-10");
    EXPECT_FALSE(late.store);
    EXPECT_EQ(late.message->text, "data autorizzazione oltre i termini di gg 10 dalla data di publicazione del "
                                  "decreto.\rAUTORIZZARE dalla data della determinazione o successive");
    EXPECT_TRUE(decideAuthorisationDates("11-03-10", "01-03-10").store);  // before the decree
    const AuthorisationDatesDecision incomplete = decideAuthorisationDates("01-03-10", "");
    EXPECT_TRUE(incomplete.store);
    EXPECT_EQ(incomplete.message->text, "Date incomplete");
    EXPECT_EQ(incomplete.message->title, "Errore");
}

// An election of three employees with both period files; Meirin.tvd can be made unwritable.
class PoolsMaintenanceFilesTest : public core::testing::RootTest {
protected:
    // The monthly hours differ on purpose, 40 in the employee file and 33 in the extra period
    // files, so a test can see which file a value came from. Pentium.tvd holds two records against
    // three elsewhere, to cover files of unequal length. The snapshot is taken last, once all the
    // files are in place.
    void SetUp() override {
        std::string employees, quartum, pentium;
        for (std::int16_t n = 1; n <= 3; ++n) {
            EmployeeOvertimeRecord e;
            e.set(EmployeeOvertimeRecord::MonteOre, 40);
            e.set(EmployeeOvertimeRecord::NDip, n);
            e.set(EmployeeOvertimeRecord::Dipendenti, 3);
            e.set(EmployeeOvertimeRecord::Nome, "EMP " + std::to_string(n));
            employees.append(e.bytes.begin(), e.bytes.end());
            ExtraPeriodRecord p;
            p.set(ExtraPeriodRecord::NDip, n);
            p.set(ExtraPeriodRecord::MonteOre, 33);
            quartum.append(p.bytes.begin(), p.bytes.end());
            if (n < 3) pentium.append(p.bytes.begin(), p.bytes.end());  // one record short
        }
        root_.put(folder() / "12-06-11.tvd", employees);
        root_.put(folder() / "Quartum.tvd", quartum);
        root_.put(folder() / "Pentium.tvd", pentium);
        root_.put(folder() / "Meirin.tvd", std::string(OvertimeControlRecord::kSize, '\0'));
        before_ = contents();
    }
    fs::path folder() const { return fs::path("Elezioni") / "Regionali" / "12-06-11"; }
    core::ElectionFolder election() const { return *core::ElectionFolder::from("Regionali", "12-06-11"); }
    // Read as binary, because the tests compare sizes and single bytes of the records.
    std::string contentOf(const std::string& name) const {
        std::ifstream in(root_ / folder() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Covers the three files of hours but not Meirin.tvd, which the failure tests replace with a
    // folder.
    std::string contents() const {
        return contentOf("12-06-11.tvd") + "|" + contentOf("Quartum.tvd") + "|" + contentOf("Pentium.tvd");
    }
    // A folder in place of a file: it can be neither read nor replaced.
    void block(const std::string& name) {
        // The inner folder keeps the blocking one from being empty, so a plain remove cannot clear
        // it out of the way.
        fs::remove(root_ / folder() / name);
        fs::create_directories(root_ / folder() / name / "x");
    }
    void blockControlFile() { block("Meirin.tvd"); }
    std::string before_;
};

// Deleting employee 1 must move the others up and renumber them in all three files, or the numbers
// would no longer match between them. An empty result means success.
TEST_F(PoolsMaintenanceFilesTest, ADeletionCarriesEveryPeriodFileThatHoldsRecords) {
    DeletionRequest request{1, "2", {"10", "", "", "", ""}, {"80", "", "", "", ""}};
    EXPECT_FALSE(deleteEmployee(election(), request));
    EXPECT_EQ(contentOf("12-06-11.tvd").size(), 2 * EmployeeOvertimeRecord::kSize);
    EXPECT_EQ(contentOf("Quartum.tvd").size(), 2 * ExtraPeriodRecord::kSize);
    // The shorter file keeps only the record it has left: employee 2, now 1.
    const std::string pentium = contentOf("Pentium.tvd");
    ASSERT_EQ(pentium.size(), ExtraPeriodRecord::kSize);
    // Byte 8 is the low byte of the employee number. The values checked byte by byte in these
    // tests stay below 128, so they compare correctly even where char is signed.
    EXPECT_EQ(pentium[8], 1);
    EXPECT_EQ(pentium[0], 40);  // the employee's monthly hours, the same in every file
}

// With Meirin.tvd as the file that fails, a deletion that had already replaced one of the others
// would show up in the snapshot. A save therefore has to take effect in every file or in none, and
// leave no Reverse.tvd behind.
TEST_F(PoolsMaintenanceFilesTest, AFailedDeletionNamesTheFileAndChangesNothing) {
    blockControlFile();
    const auto failure = deleteEmployee(election(), {2, "2", {}, {}});
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->text.find("Elezioni/Regionali/12-06-11/Meirin.tvd"), std::string::npos) << failure->text;
    EXPECT_EQ(contents(), before_);
    EXPECT_FALSE(fs::exists(root_ / folder() / "Reverse.tvd"));
}

// A missing period file may count as empty, but a folder under its name may not: going on would
// drop the employee from some files and not from this one. The message must name the file, the
// reason and, after the line break, the consequence.
TEST_F(PoolsMaintenanceFilesTest, APeriodFileThatIsAFolderIsNoEmptyPeriodTheDeletionIsRefused) {
    block("Quartum.tvd");
    // Taken after the block and file by file, because the common snapshot includes Quartum.tvd,
    // which is now a folder.
    const std::string employees = contentOf("12-06-11.tvd"), pentium = contentOf("Pentium.tvd");
    const auto failure = deleteEmployee(election(), {2, "2", {}, {}});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, "Impossibile leggere il file Elezioni/Regionali/12-06-11/Quartum.tvd (Is a directory)\r"
                             "Il dipendente non \u00e8 stato cancellato.");
    EXPECT_EQ(contentOf("12-06-11.tvd"), employees);
    EXPECT_EQ(contentOf("Pentium.tvd"), pentium);
    EXPECT_FALSE(fs::exists(root_ / folder() / "Reverse.tvd"));
}

// The date change has to keep the same all-or-nothing rule as the deletion when the control file
// cannot be replaced.
TEST_F(PoolsMaintenanceFilesTest, AFailedDateSaveNamesTheFileAndChangesNothing) {
    blockControlFile();
    NewDatesSave save;
    // Start and end pairs for periods 1 to 3; the bare masks leave periods 2 and 3 out.
    save.dates = {"01-05-11", "30-05-11", "//", "//", "//", "//"};
    save.shown = {true, true};
    const auto failure = saveNewPeriodDates(election(), save);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->text.find("Meirin.tvd"), std::string::npos) << failure->text;
    EXPECT_EQ(contents(), before_);
}

// Creating the file of period 5 needs one record for each employee, so three are expected although
// the count entered is 6. The count sets the monthly hours and does not add records.
TEST_F(PoolsMaintenanceFilesTest, ANewPeriodFiveFileTakesTheMonthlyHoursOfTheCount) {
    fs::remove(root_ / folder() / "Pentium.tvd");
    NewDatesSave save;
    save.countAfter = "6";
    save.dates = {"01-05-11", "30-05-11", "//", "//", "//", "//"};
    save.shown = {true, true};
    save.fourthDates = {"01-06-11", "10-06-11"};
    save.fifthDates = {"11-06-11", "12-06-11"};
    save.fifthIsNew = true;
    // One pool for each period, 1 to 5; they add up to 100 + 0 + 0 + 20 + 5 = 125, the total
    // expected in the new file.
    save.poolAfter = {"100", "0", "0", "20", "5"};
    EXPECT_FALSE(saveNewPeriodDates(election(), save));
    const std::string pentium = contentOf("Pentium.tvd");
    ASSERT_EQ(pentium.size(), 3 * ExtraPeriodRecord::kSize);
    EXPECT_EQ(pentium[0], 50);                          // six employees: 50 hours a month
    EXPECT_EQ(pentium[4], 5);                           // its pool
    EXPECT_EQ(pentium[6], 125);                         // the total of the five pools
    EXPECT_EQ(contentOf("Quartum.tvd")[0], 33);         // an existing file keeps its own
    EXPECT_EQ(contentOf("12-06-11.tvd")[4], 0);         // MoGlob as stored
    // The name starts at byte 12 of the employee record; finding it there shows that the rewrite
    // kept the rest of the record in place.
    EXPECT_EQ(contentOf("12-06-11.tvd").substr(12, 5), "EMP 1");
}

}  // namespace
}  // namespace overtime
