/*
 * A table of cases runs parameters::adjustEmployee on one employee at a time and compares the
 * whole resulting record. Each case starts as plain integers in a Paid; employee() turns it into
 * the stored record and gridWithC1() builds the new tariffs, so no case shares state with another.
 * The expected amounts are written out by hand, not recomputed. They therefore pin the rounding as
 * well as the formulas.
 */
#include "parameters/adjustment_computation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using parameters::AdjustmentFile;
using Employee = core::EmployeeOvertimeRecord;
using Adjustment = core::AdjustmentRecord;

// The raw value of a currency counts ten-thousandths, hence the factor 100: 1310 becomes raw
// 131000, which is 13,10. The percentages go through it as well, so 2380 is 23,80.
core::Currency cy(std::int64_t hundredths) { return core::Currency::fromRaw(hundredths * 100); }

// Index from 0. The grid is filled at this row and the same index is passed to adjustEmployee, so
// the two must stay together.
constexpr std::size_t kC1 = 9;

// What the employee was paid. The three hours and the three tariffs run in the same order: day,
// then the Nof and Nef fields. The two sets of hours are independent, and a case may leave period
// 1 at zero while the total is not.
struct Paid {
    std::array<std::int16_t, 3> allHours;
    std::array<std::int16_t, 3> periodOneHours;
    std::array<std::int64_t, 3> tariffs;  // hundredths
    // Finer than the tariffs, so that a case can pay 200,0050, which two decimals could not hold.
    std::int64_t dovuto;                  // ten-thousandths
    // In the order CpStato, Irap, CpDip, FonCre: the first two add up to TotaleSpesa, the last two
    // to TotaleContr.
    std::array<std::int64_t, 4> rates;    // hundredths of a percent
};

// Dovuto is set on its own and need not equal hours by tariffs. In the common setup they give 120
// + 67,50 + 30 = 217,50 against a Dovuto of 200, so a computation that took one for the other
// would fail.
Employee employee(const Paid& p) {
    Employee e;
    e.set(Employee::NDip, 7);
    e.set(Employee::EsegDf, p.allHours[0]);
    e.set(Employee::EsegNof, p.allHours[1]);
    e.set(Employee::EsegNef, p.allHours[2]);
    e.set(Employee::P1df, p.periodOneHours[0]);
    e.set(Employee::P1nf, p.periodOneHours[1]);
    e.set(Employee::P1nef, p.periodOneHours[2]);
    e.set(Employee::Categoria, "C1");
    e.set(Employee::CompDf, cy(p.tariffs[0]));
    e.set(Employee::CompNof, cy(p.tariffs[1]));
    e.set(Employee::CompNef, cy(p.tariffs[2]));
    e.set(Employee::Dovuto, core::Currency::fromRaw(p.dovuto));
    e.set(Employee::AliCpStato, cy(p.rates[0]));
    e.set(Employee::AliIrap, cy(p.rates[1]));
    e.set(Employee::AliCpDip, cy(p.rates[2]));
    e.set(Employee::AliFonCre, cy(p.rates[3]));
    return e;
}

// Fills one row and no caption: adjustEmployee is given the row index, so the category is not
// looked up here.
core::EmployeeTariffTable gridWithC1(std::array<std::int64_t, 3> tariffs) {
    core::EmployeeTariffTable grid;
    const core::TariffRow& row = core::EmployeeTariffTable::rows[kC1];
    grid.set(row.day, cy(tariffs[0]));
    grid.set(row.fn, cy(tariffs[1]));
    grid.set(row.nf, cy(tariffs[2]));
    return grid;
}

// What the record must hold after the hours and tariffs, in hundredths except the difference.
struct Expected {
    std::int64_t dovuto;
    std::int64_t diffDovuto;  // ten-thousandths: never rounded
    // Each amount is rounded on its own, so a total may differ from the sum of the rounded parts.
    // In "a difference of one" 0,238 and 0,086 become 0,24 and 0,09, while their total 0,324
    // becomes 0,32, not 0,33.
    std::int64_t cpStato, irap, totaleSpesa, cpDip, fonCre, totaleContr;
};

TEST(AdjustmentComputationTest, RepricesThePaidHoursAndChargesTheDifference) {
    // At the first grid the hours cost 10 × 13,10 + 5 × 14,80 + 2 × 17,05 = 239,10. Less the 200
    // paid, the difference is 39,10, and 23,80% of it is 9,3058, stored as 9,31.
    const Paid setup{{10, 5, 2}, {4, 1, 0}, {1200, 1350, 1500}, 2000000, {2380, 850, 880, 50}};
    const struct {
        const char* what;
        Paid paid;
        std::array<std::int64_t, 3> grid;
        AdjustmentFile file;
        // Filled by position, so the order of the members of Expected is also the order of the
        // numbers in every case.
        Expected expected;
    } cases[] = {
        {"all periods", setup, {1310, 1480, 1705}, AdjustmentFile::AllPeriods,
         {23910, 391000, 931, 332, 1263, 344, 20, 364}},
        // Period 1 against its own hours at the tariffs they were paid, not against Dovuto.
        {"period 1", setup, {1310, 1480, 1705}, AdjustmentFile::PeriodOne, {6720, 57000, 136, 48, 184, 50, 3, 53}},
        {"period 1 without hours", {{10, 5, 2}, {0, 0, 0}, {1200, 1350, 1500}, 2000000, {2380, 850, 880, 50}},
         {1310, 1480, 1705}, AdjustmentFile::PeriodOne, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"period 1 at the tariffs paid", setup, {1200, 1350, 1500}, AdjustmentFile::PeriodOne,
         {6150, 0, 0, 0, 0, 0, 0, 0}},
        {"a difference of one", {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, {2380, 860, 0, 0}}, {100, 0, 0},
         AdjustmentFile::AllPeriods, {100, 10000, 24, 9, 32, 0, 0, 0}},
        // The totals add the charges before rounding: 0,0045 + 0,0045 is 0,01, each alone 0,00.
        {"totals from unrounded charges", {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, {45, 45, 45, 45}}, {100, 0, 0},
         AdjustmentFile::AllPeriods, {100, 10000, 0, 0, 1, 0, 0, 1}},
        // The paid gross keeps its four decimals in the difference.
        {"difference not rounded", {{10, 5, 2}, {0, 0, 0}, {1200, 1350, 1500}, 2000050, {2380, 850, 880, 50}},
         {1310, 1480, 1705}, AdjustmentFile::AllPeriods, {23910, 390950, 930, 332, 1263, 344, 20, 364}},
        // 258,70 × 8,85 / 100 is 22,89495 in decimals but just below it in binary: the quotient is
        // stored from its binary value, so the half is not reached.
        {"charge just below a half", {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, {0, 0, 885, 0}}, {25870, 0, 0},
         AdjustmentFile::AllPeriods, {25870, 2587000, 0, 0, 0, 2289, 0, 2289}},
        {"negative charge just below a half", {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, 2587000, {0, 0, 885, 0}}, {0, 0, 0},
         AdjustmentFile::AllPeriods, {0, -2587000, 0, 0, 0, -2289, 0, -2289}},
        // Lower tariffs than those paid: a negative difference and negative charges.
        {"new tariffs lower", setup, {1000, 1100, 1200}, AdjustmentFile::AllPeriods,
         {17900, -210000, -500, -179, -678, -185, -11, -195}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Employee e = employee(c.paid);
        const Adjustment r = parameters::adjustEmployee(e, gridWithC1(c.grid), kC1, c.file);
        // The record must show the hours that were priced. For period 1 these are 4 and 1: 52,40 +
        // 14,80 = 67,20 new against 48 + 13,50 = 61,50 paid, a difference of 5,70.
        const auto& hours = c.file == AdjustmentFile::AllPeriods ? c.paid.allHours : c.paid.periodOneHours;
        EXPECT_EQ(r.get(Adjustment::NDip), 7);
        EXPECT_EQ(r.get(Adjustment::OreDf), hours[0]);
        EXPECT_EQ(r.get(Adjustment::OreNof), hours[1]);
        EXPECT_EQ(r.get(Adjustment::OreNef), hours[2]);
        // The end is exclusive, so bytes 8 to 24 are checked. The employee does have a category,
        // C1, and copying it into the record would fail here.
        EXPECT_TRUE(std::all_of(r.bytes.begin() + 8, r.bytes.begin() + 25, [](std::uint8_t b) { return b == 0; }))
            << "Categoria and Livello stay zero bytes";
        EXPECT_EQ(r.get(Adjustment::CompDf), cy(c.grid[0]));
        EXPECT_EQ(r.get(Adjustment::CompNof), cy(c.grid[1]));
        EXPECT_EQ(r.get(Adjustment::CompNef), cy(c.grid[2]));
        EXPECT_EQ(r.get(Adjustment::Dovuto), cy(c.expected.dovuto));
        // Compared in raw units: cy() could not express a difference of 39,0950.
        EXPECT_EQ(r.get(Adjustment::DiffDovuto), core::Currency::fromRaw(c.expected.diffDovuto));
        EXPECT_EQ(r.get(Adjustment::CpStato), cy(c.expected.cpStato));
        EXPECT_EQ(r.get(Adjustment::Irap), cy(c.expected.irap));
        EXPECT_EQ(r.get(Adjustment::TotaleSpesa), cy(c.expected.totaleSpesa));
        EXPECT_EQ(r.get(Adjustment::CpDip), cy(c.expected.cpDip));
        EXPECT_EQ(r.get(Adjustment::FonCre), cy(c.expected.fonCre));
        EXPECT_EQ(r.get(Adjustment::TotaleContr), cy(c.expected.totaleContr));
        // The percentages pass into the record unchanged, even where the charges come out as zero.
        EXPECT_EQ(r.get(Adjustment::AliCpStato), cy(c.paid.rates[0]));
        EXPECT_EQ(r.get(Adjustment::AliIrap), cy(c.paid.rates[1]));
        EXPECT_EQ(r.get(Adjustment::AliCpDip), cy(c.paid.rates[2]));
        EXPECT_EQ(r.get(Adjustment::AliFonCre), cy(c.paid.rates[3]));
    }
}

}  // namespace
