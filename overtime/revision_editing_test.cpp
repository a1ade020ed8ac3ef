/*
 * Exercises the revision of an employee's overtime from the hour boxes to the saved record. The
 * limit checks, the pricing and the tariff pick run on values in memory. The recount and save
 * tests first build an election's files under a test root, then call the code with a fresh set of
 * file numbers. The save tests read the raw bytes back, because a save must be as exact about what
 * it leaves alone as about what it writes. They share one priced employee and change single fields
 * of it to reach a particular branch.
 */
#include "core/file_numbers.h"
#include "core/number_readers.h"
#include "core/records/contribution_rates.h"
#include "core/records/overtime_control_record.h"
#include "overtime/compensation.h"
#include "overtime/hour_box.h"
#include "overtime/revision_hours_check.h"
#include "overtime/revision_pools.h"
#include "overtime/revision_save.h"
#include "overtime/revision_search.h"
#include "overtime/revision_test_election.h"
#include "overtime/tariff_pick.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace overtime {
namespace {

using Control = core::OvertimeControlRecord;
using Employee = core::EmployeeOvertimeRecord;
using Extra = core::ExtraPeriodRecord;
using testing::Election;

// The optional is dereferenced without a check, so the text must be one that reads as an amount,
// with a decimal comma as in "8,85".
core::Currency money(const char* text) { return *core::readCurrency(text); }

// One function words the refusal for both kinds of box. Called without a kind it answers for
// authorised hours, which gives the second call its title.
TEST(RevisionHours, PaidHourBoxesAreRefusedInTheirOwnWords) {
    const Message paid = hourBoxRefusal("7.5", HourBoxKind::Paid);
    EXPECT_EQ(paid.text, "Il valore ( 7.5 ) non è valido. Le ore liquidate devono essere un numero intero da 0 a 32767.");
    EXPECT_EQ(paid.title, "Ore liquidate");
    EXPECT_EQ(hourBoxRefusal("12abc").title, "Ore autorizzate");
}

// An earlier refusal hides the later ones, so each row has to get past the checks before the one
// it aims at. In the first row 4 + 4 + 2 = 10 authorised hours stand against 12 paid, a shortfall
// of 2. Rows that sit exactly on a limit show that reaching it is not exceeding it.
TEST(RevisionHours, ChecksPaidHoursThenMaximumThenAverageAndPool) {
    const struct {
        long day, fn, nf;
        double paid;
        // An empty value stands for a file without records. It counts as 0 in the comparisons but
        // leaves the hours-used label empty.
        std::optional<long> used;
        // These stay texts because the messages quote the pool and the maximum as they were given:
        // an empty maximum compares as 0 and appears as nothing in "( ore.)".
        const char *pool, *maximum, *average;
        // A pass can still carry a message: 40 hours against an average of 20 go through with an
        // information text, because 100 used hours are below the pool of 120.
        bool passed;
        const char* text;  // "" for no message
        const char* title;
    } cases[] = {
        {4, 4, 2, 12, 100, "120", "60", "40", false,
         "Le ore autorizzate sono inferiori a quelle liquidate di 2 ore, modificare i dati", "Errore!"},
        {10, 0, 0, 10, 100, "120", "60", "40", true, "", ""},  // paid equal to authorised passes
        {40, 4, 0, 0, 100, "120", "40", "20", false,
         "Le ore autorizzate superano il limite massimo individuale mensile (40 ore.), di 4 ore. Non possono essere "
         "autorizzate. Modificare i dati",
         "Ore autorizzate"},
        {40, 0, 0, 0, 100, "120", "40", "20", true,
         "Le ore autorizzate superano il limite medio individuale mensile di 20 ore. Possono essere autorizzate in "
         "quanto rientrano nel monte ore mensile e nel limite massimo individuale delle 40 ore.",
         "Ore autorizzate"},
        {26, 0, 0, 0, 120, "120", "40", "20", true, "", ""},  // used exactly the pool
        {26, 0, 0, 0, 125, "120", "40", "20", false,
         "Le ore autorizzate superano non solo il limite medio mensile di 6 ore, ma anche il limite del monte ore "
         "mensile delle120 ore, di n.5ore. Modificare i dati",
         "Errore"},
        {10, 0, 0, 0, 125, "120", "40", "20", false, "Le ore autorizzate superano il limite mensile di 5 ore. Modificare i dati",
         "Errore"},
        {10, 0, 0, 0, 110, "120", "40", "20", true, "", ""},
        {5, 0, 0, 0, 5, "", "40", "20", false, "Le ore autorizzate superano il limite mensile di 5 ore. Modificare i dati",
         "Errore"},  // an empty pool counts 0
        {3, 0, 0, 0, std::nullopt, "120", "", "20", false,
         "Le ore autorizzate superano il limite massimo individuale mensile ( ore.), di 3 ore. Non possono essere "
         "autorizzate. Modificare i dati",
         "Ore autorizzate"},
        {20000, 20000, 0, 0, 40000, "40000", "50000", "45000", true, "", ""},  // sums past 16 bits
    };
    for (const auto& c : cases) {
        // The fields are filled by position, so their order must match the input struct. Two
        // captions swapped here would still compile.
        const RevisionHoursResult result =
            revisionHoursCheck({c.day, c.fn, c.nf, c.paid, c.used, c.pool, c.maximum, c.average});
        EXPECT_EQ(result.passed, c.passed) << c.text;
        EXPECT_EQ(result.message ? result.message->text : "", c.text);
        EXPECT_EQ(result.message ? result.message->title : "", c.title);
        // The label is compared for refused rows as well, since it is filled whatever the verdict.
        EXPECT_EQ(result.usedText, c.used ? std::to_string(*c.used) : "");
    }
}

// The stored hours for period 1 are 100, 10 and 0. The recount leaves out those of the record
// asked for and adds the 6 from the boxes instead: 100 + 6 + 0 = 106 for record 2 and 100 + 10 + 6
// = 116 for record 3. Matching by the number field would miss record 3, whose field says 1.
TEST(RevisionHours, TheEmployeeShownCountsWithTheBoxesInPlaceOfItsStoredHours) {
    core::testing::TestRoot root;
    const Election election(root, "Comunali", "15-04-24");
    core::FileNumbers numbers;
    // The election exists but has no employee yet, so the answer is nothing at all, not the 6
    // hours in the boxes.
    EXPECT_EQ(periodHoursUsedWith(numbers, election.type(), election.date(), 1, 1, 6), std::nullopt);
    election.employee(1, "A", {60, 40, 0});
    election.employee(2, "B", {10, 0, 0});
    election.employee(1, "C", {0, 0, 0});  // a record whose number field repeats another's
    EXPECT_EQ(periodHoursUsedWith(numbers, election.type(), election.date(), 1, 2, 6), 106);
    EXPECT_EQ(periodHoursUsedWith(numbers, election.type(), election.date(), 1, 3, 6), 116);
    // No record gives way to the boxes, so their 6 hours are not added: 100 + 10 + 0 = 110.
    EXPECT_EQ(periodHoursUsedWith(numbers, election.type(), election.date(), 1, 4, 6), 110);  // past the end
}

TEST(RevisionHours, StoredHoursAreThoseOfTheRecordNumberShown) {
    core::testing::TestRoot root;
    const Election election(root, "Politiche_Regionali", "15-03-09");
    election.employee(1, "A", {1, 2, 3});
    election.employee(1, "B", {4, 5, 6});  // the same number field as the first record
    election.extra("Quartum.tvd", 1, "01-03-09", "31-03-09", {7, 8, 9});
    core::FileNumbers numbers;
    const auto second = storedPeriodHours(numbers, election.type(), election.date(), 1, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->authorised, (std::array<std::int16_t, 3>{4, 5, 6}));
    // Period 4 is looked up in "Quartum.tvd" at the same record number as the employee.
    EXPECT_EQ(storedPeriodHours(numbers, election.type(), election.date(), 4, 1)->authorised,
              (std::array<std::int16_t, 3>{7, 8, 9}));
    EXPECT_EQ(storedPeriodHours(numbers, election.type(), election.date(), 4, 2)->authorised,
              (std::array<std::int16_t, 3>{}));  // past the end of "Quartum.tvd"
    // A date without an election gives no result, unlike a record past the end of an existing
    // file, which reads as zero hours.
    EXPECT_FALSE(storedPeriodHours(numbers, election.type(), "16-03-09", 1, 1));
    // The lookups, including the one that found no election, must not leave a file open under
    // number 3.
    EXPECT_FALSE(numbers.isOpen(3));
}

// Authorised hours only reach totAut, here 10 + 5 = 15. The amounts come from the paid hours: 3 at
// 12,37 make 37,11.
TEST(Compensation, PricesThePaidHoursAndRoundsEachAmountToCents) {
    EmployeeHours hours;
    hours.authorised[0] = {10, 0, 0};
    hours.authorised[1] = {5, 0, 0};
    hours.paid[0] = {3, 0, 0};
    // The percentages stand in the order cpStato, irap, cpDip, fonCre. Of 37,11, 23,8% is 8,83218,
    // kept as 8,83, and 8,5% is 3,15435, kept as 3,15.
    const EmployeeRates rates{money("23,8"), money("8,5"), money("8,85"), money("0,35")};
    const Compensation c = priceHours(hours, {money("12,37"), money("14,10"), money("16,30")}, rates);
    EXPECT_EQ(c.totAut, 15);
    EXPECT_EQ(c.eseg, (std::array<long, 3>{3, 0, 0}));
    EXPECT_EQ(c.totEseg, 3);
    EXPECT_EQ(c.dovuto, money("37,11"));
    EXPECT_EQ(c.cpStato, money("8,83"));
    EXPECT_EQ(c.irap, money("3,15"));
    // The sum is taken over amounts already rounded, 8,83 + 3,15. Rounding only at the end would
    // turn 11,98653 into 11,99.
    EXPECT_EQ(c.totaleSpesa, money("11,98"));
    EXPECT_EQ(c.complessivo, money("49,09"));
    // The same rule holds here: 8,85% of 37,11 is 3,284235 and 0,35% is 0,129885, so 3,28 + 0,13 =
    // 3,41.
    const Deductions d = deductionsOf(c.dovuto, rates.cpDip, rates.fonCre);
    EXPECT_EQ(d.cpDip, money("3,28"));
    EXPECT_EQ(d.fonCre, money("0,13"));
    EXPECT_EQ(d.totaleContr, money("3,41"));


    EmployeeHours many;
    many.paid[0] = {20000, 0, 0};
    // Hours of different periods add up before pricing: 40000 at 1, 1 at 2 and 2 at 3 make 40008.
    many.paid[3] = {20000, 1, 2};
    const Compensation big = priceHours(many, {money("1"), money("2"), money("3")}, rates);
    EXPECT_EQ(big.totEseg, 40003);  // not bounded to 16 bits
    EXPECT_EQ(big.dovuto, money("40008"));

    const Compensation none = priceHours(EmployeeHours{}, {money("1"), money("2"), money("3")}, rates);
    EXPECT_TRUE(none.nothingPaid());
    EXPECT_EQ(none.dovuto, core::Currency{});
}

// The first call has other values for the first two rates, 23,8 against 24 and 8,5 against 9, and
// still counts as unchanged. The other two calls match those and alter one of the last two rates
// at a time, which is enough to raise the question.
TEST(Compensation, OnlyTheEmployeeRatesAreComparedWithTheRatesInForce) {
    core::ContributionRates inForce;
    inForce.set(core::ContributionRates::ContrPrev, money("24"));
    inForce.set(core::ContributionRates::IrapEnte, money("9"));
    inForce.set(core::ContributionRates::ContrDip, money("8,85"));
    inForce.set(core::ContributionRates::foncred, money("0,35"));
    EXPECT_FALSE(employeeRatesDiffer({money("23,8"), money("8,5"), money("8,85"), money("0,35")}, inForce));
    EXPECT_TRUE(employeeRatesDiffer({money("24"), money("9"), money("8,8"), money("0,35")}, inForce));
    EXPECT_TRUE(employeeRatesDiffer({money("24"), money("9"), money("8,85"), money("0,3")}, inForce));
    const Message question = ratesChangedQuestion();
    // The line break is a lone carriage return, and the comparison is exact.
    EXPECT_EQ(question.text, "Aliquote dei contributi modificate!\rApplicare aliquote in vigore?");
    EXPECT_EQ(question.title, "Aliquote contributi");
    EXPECT_EQ(question.buttons, Message::Buttons::YesNo);
}

// The lookup compares captions at their full stored width, 15 characters for the first row and 10
// for the "D3" row, so a picked text must keep its trailing blanks to be found.
TEST(TariffPick, TheFirstStoredRowWithThePickedCaption) {
    core::EmployeeTariffTable table;
    const auto& rows = core::EmployeeTariffTable::rows;
    table.set(rows[0].caption, "B8");
    table.set(rows[0].day, money("12,5"));
    table.set(rows[0].fn, money("14,1"));
    table.set(rows[0].nf, money("16,3"));
    table.set(rows[3].caption, "D3");
    table.set(rows[4].caption, "D3");  // the same caption again, later in stored order
    table.set(rows[4].day, money("99"));
    const auto b8 = tariffPicked(table, "B8" + std::string(13, ' '));
    ASSERT_TRUE(b8);
    EXPECT_EQ(b8->category, "B8" + std::string(13, ' '));
    EXPECT_EQ(b8->tariffs, (std::array<std::string, 3>{"12,50", "14,10", "16,30"}));
    // The first "D3" row has no day tariff and the second has 99. Getting "0,00" shows that the
    // search stops at the first match and does not move on to a row with amounts.
    EXPECT_EQ(tariffPicked(table, "D3" + std::string(8, ' '))->tariffs[0], "0,00");
    EXPECT_FALSE(tariffPicked(table, "B8"));  // not at the row's stored width
    EXPECT_FALSE(tariffPicked(table, "B9" + std::string(13, ' ')));
}

// Employee 2 of 3 priced for 3 paid weekday hours, as the form hands it to the save.
RevisedEmployee pricedSecondEmployee() {
    RevisedEmployee e;
    e.name = "Verdi Anna";
    // A period holds the authorised texts, the paid texts and the paid total. A "0" is a number to
    // store, whereas a text that does not read would leave the old field in place.
    for (RevisedPeriod& p : e.periods) p = {{"0", "0", "0"}, {"0", "0", "0"}, "0"};
    e.periods[0] = {{"10", "0", "0"}, {"3", "0", "0"}, "3"};
    e.totAut = "10";
    e.esegDf = "3";
    e.esegNof = e.esegNef = "0";
    e.totEseg = "3";
    // The leading blanks are deliberate input: the save drops them and pads the category to its
    // field, giving "B8     ".
    e.category = "  B8";
    e.level = "-";
    e.tariffs = {"12,37", "14,10", "16,30"};
    e.dovuto = "37,11";
    // These are the amounts for 3 hours at 12,37, in the order cpStato, irap, their sum, cpDip,
    // fonCre, their sum. Change one text and the others must be changed by hand.
    e.charges = {"8,83", "3,15", "11,98", "3,28", "0,13", "3,41"};
    e.rates = {"23,8", "8,5", "8,85", "0,35"};
    return e;
}

// MoUtil is a running counter, so a change in one employee's paid total has to be carried into the
// records after it. The total rises by 3 here, which takes record 2 from 20 to 23 and record 3
// from 30 to 33, while record 1 keeps its value.
TEST(RevisionSave, StoresTheEmployeeAndMovesTheCountersOfItAndEveryLaterRecord) {
    core::testing::TestRoot root;
    const Election election(root, "Comunali", "15-04-24");
    election.employee(1, "Rossi Mario", {5, 0, 0});
    election.employee(2, "Verdi Anna", {10, 0, 0});
    election.employee(3, "Bianchi Ugo", {0, 0, 0});
    Control control;
    control.set(Control::Irpef, money("100"));
    election.append("Meirin.tvd", control);
    const std::string before = election.bytes("15-04-24.tvd");
    core::FileNumbers numbers;

    // The save returns a message only when it fails, so an empty result is success.
    EXPECT_FALSE(saveRevisedEmployee(numbers, election.type(), election.date(), 2, pricedSecondEmployee()));
    const std::string after = election.bytes("15-04-24.tvd");
    ASSERT_EQ(after.size(), before.size());
    Employee second, third, first;
    // Employee records are 301 bytes long and lie back to back, so record n starts at byte (n - 1)
    // * 301.
    std::copy_n(after.begin(), 301, first.bytes.begin());
    std::copy_n(after.begin() + 301, 301, second.bytes.begin());
    std::copy_n(after.begin() + 602, 301, third.bytes.begin());
    EXPECT_EQ(after.substr(0, 301), before.substr(0, 301));  // earlier records untouched
    EXPECT_EQ(second.get(Employee::P1df), 3);
    EXPECT_EQ(second.get(Employee::tot1), 3);
    EXPECT_EQ(second.get(Employee::TotEseg), 3);
    EXPECT_EQ(second.get(Employee::Categoria), "B8     ");
    EXPECT_EQ(second.get(Employee::Livello), "-         ");
    EXPECT_EQ(second.get(Employee::Dovuto), money("37,11"));
    EXPECT_EQ(second.get(Employee::AliCpStato), money("23,8"));
    EXPECT_EQ(second.get(Employee::TotaleContr), money("3,41"));
    EXPECT_EQ(second.get(Employee::MoUtil), 23);  // 20 + 3
    EXPECT_EQ(third.get(Employee::MoUtil), 33);
    EXPECT_EQ(second.get(Employee::MonteOre), 40);
    EXPECT_EQ(second.get(Employee::Dipendenti), 7);
    // Without election amounts in the revised employee, the 86 bytes of the control record must
    // come through unchanged.
    EXPECT_EQ(election.bytes("Meirin.tvd"), std::string(reinterpret_cast<const char*>(control.bytes.data()), 86));
    // With period4 left off, the save must not even create the period file.
    EXPECT_FALSE(std::filesystem::exists(root / (election.folder() + "/Quartum.tvd")));

    // The same save again changes no counter; a lower paid total lowers them.
    EXPECT_FALSE(saveRevisedEmployee(numbers, election.type(), election.date(), 2, pricedSecondEmployee()));
    EXPECT_EQ(election.bytes("15-04-24.tvd"), after);
    RevisedEmployee lower = pricedSecondEmployee();
    // The counter moves by the difference from the stored total, not by the new total: 1 - 3 = -2
    // takes it from 23 to 21.
    lower.totEseg = "1";
    lower.periods[0].paid[0] = "-5";  // a box that does not read keeps its field
    EXPECT_FALSE(saveRevisedEmployee(numbers, election.type(), election.date(), 2, lower));
    std::copy_n(election.bytes("15-04-24.tvd").begin() + 301, 301, second.bytes.begin());
    EXPECT_EQ(second.get(Employee::MoUtil), 21);
    EXPECT_EQ(second.get(Employee::P1df), 3);
}

TEST(RevisionSave, ElectionAmountsAndPeriodRecordsOnlyWhereTheFormHasThem) {
    core::testing::TestRoot root;
    const Election election(root, "Politiche_Regionali", "15-03-09");
    election.employee(1, "Rossi Mario", {5, 0, 0});
    election.employee(2, "Verdi Anna", {10, 0, 0});
    election.extra("Quartum.tvd", 1, "01-03-09", "31-03-09", {1, 0, 0});
    Control control;
    control.set(Control::datainail, "01-02-09");
    control.set(Control::inps, money("12,5"));
    election.append("Meirin.tvd", control);
    core::FileNumbers numbers;

    RevisedEmployee revised = pricedSecondEmployee();
    // These flags decide whether the files of periods 4 and 5 are written at all.
    revised.period4 = revised.period5 = true;
    revised.periods[3] = {{"4", "0", "0"}, {"2", "0", "0"}, "2"};
    // The amounts go to Irpef, inail, InailPrimo and InailSecondo in that order. In "1.234,567"
    // the point groups thousands and the comma starts the decimals, so it is stored as 1234,57.
    revised.electionAmounts = std::array<std::string, 4>{"1.234,567", "30", "abc", "5,5"};
    // Another form writes the control record after the search: its bytes stay.
    std::filesystem::remove(root / (election.folder() + "/Meirin.tvd"));
    // These two fields differ from the record appended first, so a save that wrote back an older
    // copy of the control record would lose them.
    control.set(Control::PhaseFlag2, 1);
    control.set(Control::InailPrimo, money("7"));
    election.append("Meirin.tvd", control);

    EXPECT_FALSE(saveRevisedEmployee(numbers, election.type(), election.date(), 2, revised));
    const std::string meirin = election.bytes("Meirin.tvd");
    Control stored;
    std::copy_n(meirin.begin(), 86, stored.bytes.begin());
    EXPECT_EQ(stored.get(Control::Irpef), money("1234,57"));
    EXPECT_EQ(stored.get(Control::inail), money("30"));
    EXPECT_EQ(stored.get(Control::InailPrimo), money("7"));  // a text that does not read keeps it
    EXPECT_EQ(stored.get(Control::InailSecondo), money("5,5"));
    EXPECT_EQ(stored.get(Control::PhaseFlag2), 1);
    // The date lies in bytes 8 to 15 and must outlast a save that rewrites amounts in the same
    // record.
    EXPECT_EQ(meirin.substr(8, 8), "01-02-09");
    EXPECT_EQ(stored.get(Control::inps), money("12,5"));

    // Employee 2 lies past the end of "Quartum.tvd": the file grows to hold it, record 1 as it was.
    const std::string quartum = election.bytes("Quartum.tvd");
    ASSERT_EQ(quartum.size(), 2 * Extra::kSize);
    Extra period4;
    std::copy_n(quartum.begin() + Extra::kSize, Extra::kSize, period4.bytes.begin());
    EXPECT_EQ(period4.get(Extra::A4Fer), 4);
    EXPECT_EQ(period4.get(Extra::P4Df), 2);
    // The period record carries the employee's total of 3 paid hours, not the 2 hours of period 4
    // alone.
    EXPECT_EQ(period4.get(Extra::TotEseg), 3);
    EXPECT_EQ(period4.get(Extra::Dovuto), money("37,11"));
    EXPECT_EQ(period4.get(Extra::Nome), "Verdi Anna" + std::string(50, ' '));
    // The test adds no record to this file. Storing employee 2 still gives it two, so that record
    // numbers match those of the employee file.
    EXPECT_EQ(election.bytes("Pentium.tvd").size(), 2 * Extra::kSize);
}

// A file that ends in a part-record, whatever its length, is no employee and stays byte for byte: a
// save of a whole employee moves no counter of it, and one of the employee it would have been is
// refused as of an employee the election does not have. The period files keep their part-records
// the same way.
TEST(RevisionSave, APartRecordAtTheEndOfAFileKeepsItsLength) {
    const struct {
        std::size_t tail;
        // Employees 2 and 3 are whole records before the cut, and employee 4 is the one cut short.
        std::int16_t saved;
        std::size_t sizeAfter;
        // Employee 4 starts at 40. A save that took the tail for a record would move it by 3 to
        // 43.
        std::int16_t tailCounter;  // MoUtil read from the tail after the save
    } cases[] = {
        {100, 3, 3 * 301 + 100, 40}, {100, 2, 3 * 301 + 100, 40}, {100, 4, 3 * 301 + 100, 40},
        {200, 3, 3 * 301 + 200, 40}, {200, 2, 3 * 301 + 200, 40}, {200, 4, 3 * 301 + 200, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tail) + " bytes, employee " + std::to_string(c.saved));
        core::testing::TestRoot root;
        const Election election(root, "Referendum", "15-03-09");
        for (int n = 1; n <= 4; ++n) election.employee(n, "Dipendente", {10, 0, 0});
        for (int n = 1; n <= 4; ++n) election.extra("Quartum.tvd", n, "01-03-09", "31-03-09", {1, 0, 0});
        // Four whole records are written first and then cut, so the tail is the true beginning of
        // employee 4: 3 * 301 + 100 = 1003 bytes in the first case.
        const std::string employees = election.bytes("15-03-09.tvd").substr(0, 3 * 301 + c.tail);
        // Period records are 241 bytes long, which leaves 7 bytes of the fourth.
        const std::string quartum = election.bytes("Quartum.tvd").substr(0, 3 * 241 + 7);
        root.put(election.folder() + "/15-03-09.tvd", employees);
        root.put(election.folder() + "/Quartum.tvd", quartum);
        core::FileNumbers numbers;

        RevisedEmployee revised = pricedSecondEmployee();
        revised.period4 = true;
        const bool refused = c.saved == 4;
        EXPECT_EQ(saveRevisedEmployee(numbers, election.type(), election.date(), c.saved, revised).has_value(), refused);
        const std::string after = election.bytes("15-03-09.tvd");
        ASSERT_EQ(after.size(), c.sizeAfter);
        const std::string tail = after.substr(3 * 301);
        // The tail is too short to copy into a record, so the counter is put together from bytes 2
        // and 3, low byte first. The unsigned casts keep a byte of 0x80 or more from spreading its
        // sign into the other half.
        const std::int16_t counter = static_cast<std::int16_t>(
            static_cast<std::uint8_t>(tail[2]) | static_cast<std::uint8_t>(tail[3]) << 8);
        EXPECT_EQ(counter, c.tailCounter);
        EXPECT_EQ(tail, employees.substr(3 * 301));
        if (refused) {
            // A refusal must leave the whole file as it was, not just the tail.
            EXPECT_EQ(after, employees);
        }
        const std::string period4 = election.bytes("Quartum.tvd");
        // Only the tail is compared, because saving employee 3 may rewrite the whole record in
        // front of it.
        EXPECT_EQ(period4.substr(3 * 241), quartum.substr(3 * 241));
    }
}

TEST(RevisionSave, AFailureStoresNothingAndSaysWhichEmployee) {
    core::testing::TestRoot root;
    const Election election(root, "Comunali", "15-04-24");
    election.employee(1, "Rossi Mario", {5, 0, 0});
    election.employee(2, "Verdi Anna", {10, 0, 0});
    // A directory under the control file's name makes it impossible to open as a file, which
    // forces the failure.
    std::filesystem::create_directories(root / (election.folder() + "/Meirin.tvd"));
    const std::string before = election.bytes("15-04-24.tvd");
    core::FileNumbers numbers;

    RevisedEmployee revised = pricedSecondEmployee();
    // Without these amounts the save would have no need of the control file and would not meet the
    // directory.
    revised.electionAmounts = std::array<std::string, 4>{"1", "2", "3", "4"};
    const auto failure = saveRevisedEmployee(numbers, election.type(), election.date(), 2, revised);
    ASSERT_TRUE(failure);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the text free.
    EXPECT_EQ(failure->text.rfind("Il dipendente n. 2 non è stato memorizzato: ", 0), 0u) << failure->text;
    EXPECT_NE(failure->text.find("Meirin.tvd"), std::string::npos) << failure->text;
    EXPECT_EQ(failure->title, "Errore");
    // The employee file must be untouched although the failure concerned another file.
    EXPECT_EQ(election.bytes("15-04-24.tvd"), before);

    // These two saves carry no election amounts, so they fail for their own reasons: there is no
    // third employee, and no election on that date.
    EXPECT_TRUE(saveRevisedEmployee(numbers, election.type(), election.date(), 3, pricedSecondEmployee()));
    EXPECT_TRUE(saveRevisedEmployee(numbers, election.type(), "16-04-24", 1, pricedSecondEmployee()));
    EXPECT_EQ(election.bytes("15-04-24.tvd"), before);
}

}  // namespace
}  // namespace overtime
