/*
 * Runs the overtime sums over small record files written into a test root and compares the totals
 * exactly. The fixture writes employee and control records through its own handles; overtimeCost
 * and periodHoursCost then find the same files by election and file numbers, so what is written
 * must be visible to a second opening of the file. The first function adds up stored amounts for
 * the declared employees plus INAIL, the second prices one period's hours over all the records.
 * Empty, cut and unopenable files are covered too.
 */
#include "statement/overtime_sums.h"

#include "core/records/employee_overtime_record.h"
#include "core/record_bytes.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

using core::Currency;
using Employee = core::EmployeeOvertimeRecord;
using Control = core::OvertimeControlRecord;

// Decimals such as 38.08 have no exact binary form; rounding them into Currency's fixed scale lets
// the tests compare with EXPECT_EQ and no tolerance.
Currency cy(double value) { return Currency::fromDouble(value, core::Rounding::HalfToEven); }

// Starts each test with both files present and nothing in them, so a test adds only the records it
// is about.
class OvertimeCostTest : public core::testing::RootTest {
protected:
    OvertimeCostTest() {
        root_.put("Elezioni/Politiche_Regionali/04-03-18/04-03-18.tvd");
        root_.put("Elezioni/Politiche_Regionali/04-03-18/Meirin.tvd");
        employees_ = core::RecordFile::open(root_.path(), "Elezioni/Politiche_Regionali/04-03-18/04-03-18.tvd",
                                            Employee::kSize);
        control_ = core::RecordFile::open(root_.path(), "Elezioni/Politiche_Regionali/04-03-18/Meirin.tvd",
                                          Control::kSize);
    }

    // The declared number goes into each record appended, so a test that adds two employees passes
    // the same number twice.
    void add(std::int16_t declared, double dovuto, double cpStato, double irap) {
        Employee e;
        e.set(Employee::Dipendenti, declared);
        e.set(Employee::Dovuto, cy(dovuto));
        e.set(Employee::CpStato, cy(cpStato));
        e.set(Employee::Irap, cy(irap));
        employees_.append(e);
    }

    core::FileNumbers files_;
    core::RecordFile employees_, control_;
    // The tests dereference this without asking, so the type and date must be ones that `from`
    // accepts, and they must match the paths in the constructor.
    std::optional<core::ElectionFolder> election_ = core::ElectionFolder::from("Politiche_Regionali", "04-03-18");
};

TEST_F(OvertimeCostTest, TheDeclaredEmployeesWithContributionIrapAndInail) {
    Control control;
    control.set(Control::inail, cy(10));
    // Records count from 1, so this is the first record of the control file.
    control_.write(1, control);
    add(1, 160, 38.08, 13.60);
    // Were this record counted as well, the total would be 1221,68: 160 + 38,08 + 13,60 + 10 gives
    // the 221,68 expected below.
    add(1, 1000, 0, 0);  // beyond the one declared
    const OvertimeCost cost = overtimeCost(files_, *election_);
    ASSERT_FALSE(cost.failure);
    EXPECT_EQ(cost.total, cy(221.68));
}

TEST_F(OvertimeCostTest, MoreEmployeesDeclaredThanStoredCountOnlyThoseStored) {
    add(5, 100, 20, 10);
    add(5, 50, 0, 0);
    const OvertimeCost cost = overtimeCost(files_, *election_);
    ASSERT_FALSE(cost.failure);
    // 100 + 20 + 10 from the first record and 50 from the second; the three employees declared but
    // not stored add nothing and cause no failure.
    EXPECT_EQ(cost.total, cy(180));
}

TEST_F(OvertimeCostTest, EmptyFilesCostNothing) {
    const OvertimeCost cost = overtimeCost(files_, *election_);
    ASSERT_FALSE(cost.failure);
    EXPECT_EQ(cost.total, Currency());
    // With no control record stored, the result still carries one that can be read, its amounts
    // zero.
    EXPECT_EQ(cost.control.get(Control::InailPrimo), Currency());
}

TEST_F(OvertimeCostTest, PeriodHoursArePricedKindByKindWithTheRatesOnTheGross) {
    struct Case {
        std::int16_t day, fn, nf;
        double compDf, compNof, compNef, cpRate, irapRate;
        // The cost of a single record; the file holds the record twice, so the check below doubles
        // it.
        double period1;
    };
    const Case cases[] = {
        // 160,00 + 38,08 + 13,60
        {10, 0, 0, 16, 0, 0, 23.8, 8.5, 211.68},
        // each kind rounded to the cent before the sum: 3 x 10,335 = 31,005 → 31,01; 1 x 0,005 → 0,01
        {3, 1, 0, 10.335, 0.005, 0, 0, 0, 31.02},
        // the rates each rounded to the cent: 10,01 x 23,8% = 2,38238 → 2,38; x 8,5% = 0,85085 → 0,85
        {1, 0, 0, 10.01, 0, 0, 23.8, 8.5, 13.24},
    };
    // Makes the dates 01, 02 and 03-03-18. The leading '0' is fixed, so this numbering serves up
    // to nine cases.
    int day = 1;
    for (const Case& c : cases) {
        // Each case an election of its own.
        const std::string date = '0' + std::to_string(day++) + "-03-18";
        const std::string folder = "Elezioni/Politiche_Regionali/" + date + "/";
        root_.put(folder + date + ".tvd");
        core::RecordFile file = core::RecordFile::open(root_.path(), folder + date + ".tvd", Employee::kSize);
        Employee e;
        e.set(Employee::P1df, c.day);
        e.set(Employee::P1nf, c.fn);
        e.set(Employee::P1nef, c.nf);
        // The second period gets twice the days, so pricing the wrong period changes the amount.
        e.set(Employee::P2df, static_cast<std::int16_t>(2 * c.day));
        e.set(Employee::CompDf, cy(c.compDf));
        e.set(Employee::CompNof, cy(c.compNof));
        e.set(Employee::CompNef, cy(c.compNef));
        e.set(Employee::AliCpStato, cy(c.cpRate));
        e.set(Employee::AliIrap, cy(c.irapRate));
        file.append(e);
        file.append(e);  // every record counts, whatever is declared
        const auto election = core::ElectionFolder::from("Politiche_Regionali", date);
        const PeriodCost first = periodHoursCost(files_, *election, 1);
        ASSERT_FALSE(first.failure);
        // Doubling also shows where rounding happens. In the third case each record gives 10,01 +
        // 2,38 + 0,85 = 13,24, so two give 26,48; adding the unrounded 13,24323 twice would give
        // 26,49.
        EXPECT_EQ(first.amount, cy(2 * c.period1)) << c.day << " " << c.compDf;
    }
}

// The control record cut to every length, under each election type by the INAIL amounts its
// overtime takes: a part is no record, whatever amounts it holds whole, and the overtime is the
// employee's alone, as over a control file holding nothing; the whole record adds its INAIL.
TEST_F(OvertimeCostTest, AControlRecordCutShortCountsAsNone) {
    Employee e;
    e.set(Employee::Dipendenti, std::int16_t{1});
    e.set(Employee::Dovuto, cy(160));
    e.set(Employee::CpStato, cy(38.08));
    e.set(Employee::Irap, cy(13.6));
    Control whole;
    // Fills the whole record with nonzero bytes, so an amount read from a cut record would not
    // pass for the zero expected.
    for (std::size_t i = 0; i < Control::kSize; ++i) whole.bytes[i] = 0x01;
    whole.set(Control::inail, cy(10));
    whole.set(Control::InailPrimo, cy(4));
    whole.set(Control::InailSecondo, cy(3));
    const std::string employeeBytes(e.bytes.begin(), e.bytes.end());
    for (const char* type : {"Provinciali", "Politiche_Comunali", "Politiche_Regionali"}) {
        const std::string folder = std::string("Elezioni/") + type + "/09-06-24/";
        const core::ElectionFolder election = *core::ElectionFolder::from(type, "09-06-24");
        for (std::size_t cut = 1; cut <= Control::kSize; ++cut) {
            SCOPED_TRACE(std::string(type) + ", Meirin.tvd cut to " + std::to_string(cut));
            root_.put(folder + "09-06-24.tvd", employeeBytes);
            root_.put(folder + "Meirin.tvd", std::string(whole.bytes.begin(), whole.bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
            // New file numbers for each cut, so that nothing opened for one length carries over to
            // the next.
            core::FileNumbers files;
            const OvertimeCost cost = overtimeCost(files, election);
            ASSERT_FALSE(cost.failure);
            EXPECT_FALSE(cost.incomplete);
            const bool held = cut == Control::kSize;
            // 160 + 38,08 + 13,60 = 211,68 for the employee, and 10 more once the record is whole.
            // The 4 and the 3 are handed back in `control` but are not in the total.
            EXPECT_EQ(cost.total, held ? cy(221.68) : cy(211.68));
            for (const core::CurrencyField field : {Control::inail, Control::InailPrimo, Control::InailSecondo})
                EXPECT_EQ(cost.control.get(field), held ? whole.get(field) : core::Currency());
        }
    }
}

TEST_F(OvertimeCostTest, AnEmployeeFileThatCannotBeReadIsNamed) {
    // A directory under the file's name makes the opening fail even for a user with full
    // permissions. The name is removed while the fixture still holds the file open, which POSIX
    // systems allow.
    std::filesystem::remove(root_ / "Elezioni/Politiche_Regionali/04-03-18/04-03-18.tvd");
    std::filesystem::create_directories(root_ / "Elezioni/Politiche_Regionali/04-03-18/04-03-18.tvd");
    const OvertimeCost cost = overtimeCost(files_, *election_);
    ASSERT_TRUE(cost.failure);
    EXPECT_EQ(cost.failure->text,
              "Impossibile aprire il file Elezioni/Politiche_Regionali/04-03-18/04-03-18.tvd (Is a directory)");
    EXPECT_TRUE(periodHoursCost(files_, *election_, 2).failure);
}

}  // namespace
}  // namespace statement
