/*
 * Checks how the overtime cost of an election reaches its statement. The fixture writes employee,
 * control and statement records as raw bytes under root_, runs updateStatementOvertime() and reads
 * Rendi.tvd back. election() has to come first, since it sets the folder_ and date_ the other
 * helpers build on. The cases cover the cost on one line, its split in shares, repeated runs, and
 * files missing, empty, unreadable or cut.
 */
#include "core/overtime_cost.h"

#include "core/number_readers.h"
#include "core/records/overtime_control_record.h"
#include "core/records/statement_record.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;
using core::Currency;
using core::OvertimeSplit;
using Employee = core::EmployeeOvertimeRecord;
using Control = core::OvertimeControlRecord;
using Statement = core::StatementRecord;

Currency money(const char* text) { return *core::readCurrency(text); }

class StatementOvertimeTest : public ::testing::Test {
protected:
    void election(const std::string& type, const std::string& date) {
        folder_ = "Elezioni/" + type + "/" + date;
        date_ = date;
        root_.put(folder_ + "/" + date + ".tvd");
    }
    template <class R>
    void write(const std::string& name, const std::vector<R>& records) const {
        // Truncating makes each call replace the file whole, and the stream closes on return,
        // before update() reads the bytes.
        std::ofstream out(root_ / (folder_ + "/" + name), std::ios::binary | std::ios::trunc);
        for (const R& r : records) out.write(reinterpret_cast<const char*>(r.bytes.data()), R::kSize);
    }
    Statement statement() const {
        std::ifstream in(root_ / (folder_ + "/Rendi.tvd"), std::ios::binary);
        Statement s;
        in.read(reinterpret_cast<char*>(s.bytes.data()), Statement::kSize);
        return s;
    }
    // An empty result is success and a text is the failure, so EXPECT_FALSE asserts that the
    // update went through.
    std::optional<std::string> update(OvertimeSplit split) const {
        const auto type = fs::path(folder_).parent_path().filename().string();
        return core::updateStatementOvertime(*core::ElectionFolder::from(type, date_), split);
    }
    static Employee employee(const char* dovuto, const char* cpStato, const char* irap) {
        Employee e;
        e.set(Employee::Dovuto, money(dovuto));
        e.set(Employee::CpStato, money(cpStato));
        e.set(Employee::Irap, money(irap));
        return e;
    }
    // Paid in periods 1 and 2, with the charges of both.
    static Employee pricedInTwoPeriods() {
        // The amounts agree with the periods set below: 2 and 1 at 10 make 30, of which 23,8% is
        // 7,14 and 8,5% is 2,55.
        Employee e = employee("30", "7,14", "2,55");
        e.set(Employee::P1df, 2);
        e.set(Employee::P2df, 1);
        e.set(Employee::CompDf, money("10"));
        e.set(Employee::AliCpStato, money("23,8"));
        e.set(Employee::AliIrap, money("8,5"));
        return e;
    }
    // The INAIL and the State's and the Region's shares of it.
    static Control inailShared() {
        Control control;
        control.set(Control::inail, money("35,5"));
        control.set(Control::InailPrimo, money("12"));
        control.set(Control::InailSecondo, money("8"));
        return control;
    }
    // Every slot set to its own amount, so that a slot written by mistake shows.
    static Statement filledStatement() {
        Statement s;
        for (std::size_t k = 0; k < Statement::kSlotCount; ++k)
            s.set(Statement::slots[k], Currency::fromWhole(100 * static_cast<int>(k + 1)));
        s.set(Statement::straordinario, money("1000"));
        s.set(Statement::totale, money("5000"));
        s.set(Statement::acconti, money("1200"));
        s.set(Statement::carico, money("150"));
        return s;
    }

    core::testing::TestRoot root_;
    std::string folder_, date_;
};

TEST(OvertimeCost, ChargesGoToCentsHalvesAwayFromZero) {
    // 8,5% of 25 is 2,125, exactly half a cent, so it goes to 2,13 and its negative to -2,13. The
    // third product, 8,83218, is simply rounded down.
    EXPECT_EQ(core::chargeAt(money("25"), money("8,5")), money("2,13"));
    EXPECT_EQ(core::chargeAt(money("-25"), money("8,5")), money("-2,13"));
    EXPECT_EQ(core::chargeAt(money("37,11"), money("23,8")), money("8,83"));
}

TEST_F(StatementOvertimeTest, OneLineFollowsTheEmployeesAndTheInail) {
    election("Comunali", "26-05-24");
    // The rows cost 661,5, nothing and 396,9, together 1058,4; the INAIL of 30 brings the line to
    // 1088,4.
    std::vector<Employee> staff{employee("500", "119", "42,5"), employee("0", "0", "0"), employee("300", "71,4", "25,5")};
    write(date_ + ".tvd", staff);
    Control control;
    control.set(Control::inail, money("30"));
    control.set(Control::InailPrimo, money("99"));  // not the State's share of this election
    write("Meirin.tvd", std::vector{control});
    const Statement before = filledStatement();
    write("Rendi.tvd", std::vector{before});

    EXPECT_FALSE(update(OvertimeSplit::Whole));
    Statement after = statement();
    // The line is replaced, not added to: 1000 becomes 1088,4. The total keeps its other costs and
    // moves by the difference, 88,4, and differenza is the new total less the acconti of 1200.
    EXPECT_EQ(after.get(Statement::straordinario), money("1088,4"));
    EXPECT_EQ(after.get(Statement::totale), money("5088,4"));
    EXPECT_EQ(after.get(Statement::differenza), money("3888,4"));
    for (std::size_t k = 0; k < Statement::kSlotCount; ++k)
        if (k != 1 && k != 12 && k != 14) {
            EXPECT_EQ(after.get(Statement::slots[k]), before.get(Statement::slots[k])) << k;
        }

    // A priced employee moves the line again.
    staff[1] = employee("37,11", "8,83", "3,15");
    // The second employee now costs 37,11 + 8,83 + 3,15 = 49,09, and all three amounts rise by
    // that.
    write(date_ + ".tvd", staff);
    EXPECT_FALSE(update(OvertimeSplit::Whole));
    after = statement();
    EXPECT_EQ(after.get(Statement::straordinario), money("1137,49"));
    EXPECT_EQ(after.get(Statement::totale), money("5137,49"));
    EXPECT_EQ(after.get(Statement::differenza), money("3937,49"));

    // In step already: the statement is not written.
    const fs::path rendi = root_ / (folder_ + "/Rendi.tvd");
    // A time a day back makes a rewrite show even where the file system keeps coarse times.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(rendi, old);
    EXPECT_FALSE(update(OvertimeSplit::Whole));
    EXPECT_EQ(fs::last_write_time(rendi), old);
}

TEST_F(StatementOvertimeTest, StateAndRegionSplitThePeriodsAndTheRestInOneRun) {
    election("Politiche_Regionali", "13-04-08");
    const Employee e = pricedInTwoPeriods();
    write(date_ + ".tvd", std::vector{e, Employee{}});
    // Period 1 is 2 x 10 plus charges of 4,76 and 1,7; period 2 is 10 plus 2,38 and 0,85. Together
    // they make 39,69, the employee's whole cost, so no cent is lost.
    EXPECT_EQ(core::periodCost(e, 1), money("26,46"));
    EXPECT_EQ(core::periodCost(e, 2), money("13,23"));
    const Control control = inailShared();
    write("Meirin.tvd", std::vector{control});
    Statement s;
    s.set(Statement::straordinario, money("69,69"));
    s.set(Statement::totale, money("500"));
    s.set(Statement::acconti, money("100"));
    write("Rendi.tvd", std::vector{s});

    EXPECT_FALSE(update(OvertimeSplit::StateAndRegion));
    const Statement after = statement();
    // Each share is a period's cost plus its part of the INAIL: 26,46 + 12 and 13,23 + 8. The
    // straordinario line keeps the rest, 35,5 - 12 - 8 = 15,5. The three make 75,19 where the old
    // line held 69,69, so the total rises by 5,5.
    EXPECT_EQ(after.get(Statement::carico), money("38,46"));
    EXPECT_EQ(after.get(Statement::TotComune), money("21,23"));
    EXPECT_EQ(after.get(Statement::straordinario), money("15,5"));
    EXPECT_EQ(after.get(Statement::totale), money("505,5"));
    EXPECT_EQ(after.get(Statement::differenza), money("405,5"));
    // The three lines are in step now, so a second run must not move the total again.
    EXPECT_FALSE(update(OvertimeSplit::StateAndRegion));
    EXPECT_EQ(statement().bytes, after.bytes);
}

TEST_F(StatementOvertimeTest, NoStatementIsNoneAndAFailureLeavesItAsItWas) {
    election("Referendum", "15-03-09");
    write(date_ + ".tvd", std::vector{employee("10", "0", "0")});
    // Having no statement is no failure, and the update must not create one.
    EXPECT_FALSE(update(OvertimeSplit::Whole));
    EXPECT_FALSE(fs::exists(root_ / (folder_ + "/Rendi.tvd")));
    root_.put(folder_ + "/Rendi.tvd");
    EXPECT_FALSE(update(OvertimeSplit::Whole));
    EXPECT_EQ(fs::file_size(root_ / (folder_ + "/Rendi.tvd")), 0u);

    const Statement before = filledStatement();
    write("Rendi.tvd", std::vector{before});
    // A directory in its place makes the control file unreadable. The failure has to name it and
    // leave the statement's bytes alone.
    fs::create_directories(root_ / (folder_ + "/Meirin.tvd"));
    const auto failure = update(OvertimeSplit::Whole);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Meirin.tvd"), std::string::npos) << *failure;
    EXPECT_EQ(statement().bytes, before.bytes);

    fs::remove(root_ / (folder_ + "/Rendi.tvd"));
    fs::create_directories(root_ / (folder_ + "/Rendi.tvd"));
    EXPECT_TRUE(update(OvertimeSplit::Whole));
}

// A control record cut anywhere is no record, whatever INAIL amounts its part holds whole: the
// statement follows the employees alone, as over a control file holding nothing. Every cut, for
// both ways of splitting.
TEST_F(StatementOvertimeTest, AControlRecordInPartCountsAsNone) {
    election("Politiche_Regionali", "13-04-08");
    const Employee e = pricedInTwoPeriods();
    write(date_ + ".tvd", std::vector{e});
    const Control control = inailShared();
    const Statement before = filledStatement();
    const fs::path meirin = root_ / (folder_ + "/Meirin.tvd");

    for (const OvertimeSplit split : {OvertimeSplit::Whole, OvertimeSplit::StateAndRegion}) {
        write("Meirin.tvd", std::vector{control});
        write("Rendi.tvd", std::vector{before});
        ASSERT_FALSE(update(split));
        const Statement whole = statement();
        fs::resize_file(meirin, 0);
        write("Rendi.tvd", std::vector{before});
        ASSERT_FALSE(update(split));
        const Statement none = statement();
        // If the control record changed nothing here, the comparisons below would pass however a
        // cut was read.
        ASSERT_NE(none.bytes, whole.bytes);
        for (std::size_t cut = 1; cut < Control::kSize; ++cut) {
            // Written whole again before each cut, because lengthening a shortened file would fill
            // it with zeros, not its own bytes.
            write("Meirin.tvd", std::vector{control});
            fs::resize_file(meirin, cut);
            // Starting from the original statement exposes an update that wrote nothing, which the
            // result of the last cut would hide.
            write("Rendi.tvd", std::vector{before});
            EXPECT_FALSE(update(split)) << cut;
            EXPECT_EQ(statement().bytes, none.bytes) << "cut " << cut;
        }
    }
}

}  // namespace
