/*
 * Exercises the rows of the overtime printouts against record files written under a test root.
 * Tests that need files store employee, extra-period, control or rates records first, read them
 * back through the printouts' own readers, then compare single row fields as printed text or by
 * the type they hold. The fixture's employee has tariffs and hours chosen so that each expected
 * amount can be worked out by hand. The last two tests cut the control and rates files to every
 * shorter length, where the reader or the row builder has to throw instead of giving figures.
 */
#include "printouts/overtime_rows.h"

#include "core/incomplete_files.h"
#include "core/number_writers.h"
#include "core/record_file.h"
#include "core/test_root.h"
#include "printouts/payment_documents.h"
#include "printouts/statement_liquidation.h"

#include <functional>

#include <gtest/gtest.h>

namespace printouts {
namespace {

using Employee = core::EmployeeOvertimeRecord;
using Extra = core::ExtraPeriodRecord;

// Gives a pointer into the row, so the row must outlive it. A null result means the field is
// absent, which the control totals test tells apart from a field that is present and zero.
const db::Value* field(const ReportRow& row, const std::string& name) {
    for (const auto& [n, v] : row)
        if (n == name) return &v;
    return nullptr;
}
// A missing field gives a text of its own rather than an empty one, because an empty text is a
// valid result here, such as a date never written.
std::string text(const ReportRow& row, const std::string& name) {
    const db::Value* v = field(row, name);
    return v ? db::valueText(*v) : "(no field " + name + ")";
}
// Both optionals are dereferenced unchecked, so the text must be a valid decimal. It is written
// with a dot ("23.8"), while the printed amounts compared below use a comma.
core::Currency cy(const char* text) { return *core::Currency::fromDecimal(*core::DecimalDigits::parse(text), core::Rounding::HalfToEven); }

class OvertimeRowsTest : public core::testing::RootTest {
protected:
    // The base class and the `election` member are set up before this body runs, so the folder
    // object is made from its two names before the election's directory is put in place.
    OvertimeRowsTest() {
        root_.put("Elezioni/Europee_Comunali/09-06-13/.keep");
        root_.put("Params/.keep");
    }
    core::ElectionFolder election = *core::ElectionFolder::from("Europee_Comunali", "09-06-13");

    // The authorised hours are 6 and 4 in period 1 and 4 in period 2. At 12 for the `fer` hours
    // and 20 for the `fes` hours they come to 72 + 80 + 48 = 200, the base of the percentages
    // checked below.
    static Employee employee(int number, int declared) {
        Employee r;
        r.set(Employee::NDip, static_cast<std::int16_t>(number));
        r.set(Employee::Dipendenti, static_cast<std::int16_t>(declared));
        r.set(Employee::Nome, "ROSSI MARIO");
        r.set(Employee::PrimoDal, "01-05-13");
        r.set(Employee::A1fer, 6);
        r.set(Employee::A1fes, 4);
        r.set(Employee::A2fer, 4);
        r.set(Employee::P1df, 9);   // paid hours play no part in the commitment
        r.set(Employee::Categoria, "C1");
        r.set(Employee::CompDf, cy("12"));
        r.set(Employee::CompNof, cy("20"));
        // A stored amount that differs from the worked-out 200 on purpose: the commitment has to
        // replace it, while `employeeRow` has to hand it on unchanged.
        r.set(Employee::Dovuto, cy("999"));
        r.set(Employee::AliCpStato, cy("23.8"));
        r.set(Employee::AliIrap, cy("8.5"));
        r.set(Employee::AliCpDip, cy("8.85"));
        r.set(Employee::AliFonCre, cy("0.1"));
        r.set(Employee::TotaleContr, cy("55"));
        return r;
    }
    template <class Record>
    void store(const std::string& name, std::initializer_list<Record> records) {
        // Appends in list order, so the first record given becomes record 1. A failed ASSERT
        // leaves only this helper, not the test that called it.
        core::RecordFile file = core::RecordFile::open(election.path(), name, Record::kSize);
        for (const Record& r : records) ASSERT_TRUE(file.append(r));
    }
};

TEST_F(OvertimeRowsTest, TheCommitmentWorksOutTheAuthorisedHoursAtTheEmployeesTariffsAndRates) {
    // Both records declare three employees but the file holds two, so the reader has to stop at
    // the last stored record instead of adding a third made of zeros.
    store<Employee>("09-06-13.tvd", {employee(1, 3), employee(2, 3)});
    const ElectionEmployees employees = readEmployees(election, {});
    ASSERT_EQ(employees.size(), 2u) << "three declared, two stored";

    const ReportRow row = commitmentRow(employees[0]);
    // 55 fields of the employee's record and 18 of periods 4 and 5, which are in the row even when
    // the election has neither period.
    EXPECT_EQ(row.size(), 73u);
    // On 200,00 the charges are 23,8 % = 47,60 and 8,5 % = 17,00, and the total is 200,00 + 47,60
    // + 17,00 = 264,60. The employee's own contribution is not part of that total.
    EXPECT_EQ(text(row, "Dovuto"), "200,00");
    EXPECT_EQ(text(row, "CpStato"), "47,60");
    EXPECT_EQ(text(row, "Irap"), "17,00");
    EXPECT_EQ(text(row, "TotaleSpesa"), "264,60");
    // These two fields are held as doubles, not as currency: 8,85 % of 200 is 17,7 and 0,1 % is
    // 0,2. `std::get` throws if the row holds another type.
    EXPECT_DOUBLE_EQ(std::get<double>(*field(row, "CpDip")), 17.7);
    EXPECT_DOUBLE_EQ(std::get<double>(*field(row, "FonCre")), 0.2);
    // Carried over from the stored record, not worked out again.
    EXPECT_EQ(std::get<core::Currency>(*field(row, "TotaleContr")), cy("55"));
    // A period the election lacks prints "00/00/00", whereas the unwritten `PrimoAl` of the
    // employee's own record prints as an empty text.
    EXPECT_EQ(text(row, "QuartusDal"), "00/00/00");
    EXPECT_EQ(text(row, "PentiumAl"), "00/00/00");
    EXPECT_EQ(text(row, "tot5"), "0");
    EXPECT_EQ(text(row, "Nome"), "ROSSI MARIO" + std::string(49, ' '));
    EXPECT_EQ(text(row, "Categoria"), "C1     ");
    EXPECT_EQ(text(row, "PrimoAl"), "") << "a date never written";
    EXPECT_EQ(text(row, "P1df"), "9");
}

// The employer's contribution and the IRAP: the percentage taken in double precision and kept to
// four decimals as computed, then rounded to cents. 330.707,85 at 0,7 is 2.314,95495 in decimal
// but 2.314,9549... as computed: 2.314,95.
TEST_F(OvertimeRowsTest, TheCommitmentsChargesAreRoundedFromTheComputedPercentage) {
    struct Case {
        const char* gross;
        const char* employerRate;
        const char* irapRate;
        const char* employer;
        const char* irap;
        const char* total;
    } cases[] = {
        {"330707.85", "23.8", "0.7", "78.708,47", "2.314,95", "411.731,27"},
        {"258.70", "8.85", "8.5", "22,89", "21,99", "303,58"},
        {"200", "23.8", "8.5", "47,60", "17,00", "264,60"},
    };
    for (const Case& k : cases) {
        Employee r = employee(1, 1);
        // One hour in period 1 and none elsewhere makes the amount due equal to the tariff, so
        // `gross` is the exact base of both percentages.
        r.set(Employee::A1fer, 1);
        r.set(Employee::A1fes, 0);
        r.set(Employee::A2fer, 0);
        r.set(Employee::CompDf, cy(k.gross));
        r.set(Employee::AliCpStato, cy(k.employerRate));
        r.set(Employee::AliIrap, cy(k.irapRate));
        const ReportRow row = commitmentRow(EmployeeOvertime{.employee = r, .fourth = std::nullopt, .fifth = std::nullopt});
        EXPECT_EQ(text(row, "CpStato"), k.employer) << k.gross << " at " << k.employerRate;
        EXPECT_EQ(text(row, "Irap"), k.irap) << k.gross << " at " << k.irapRate;
        // The total adds the charges after rounding: 258,70 + 22,89 + 21,99 = 303,58.
        EXPECT_EQ(text(row, "TotaleSpesa"), k.total) << k.gross;
    }
}

TEST_F(OvertimeRowsTest, AnOfferedFourthPeriodAddsItsHoursAndAMissingRecordReadsAsZeros) {
    store<Employee>("09-06-13.tvd", {employee(1, 2), employee(2, 2)});
    Extra fourth;
    fourth.set(Extra::QuartusDal, "01-06-13");
    fourth.set(Extra::QuartusAl, "08-06-13");
    fourth.set(Extra::A4Fer, 5);
    // Only one record is stored for two employees, so employee 2 has no period-4 record although
    // the election has the period.
    store<Extra>("Quartum.tvd", {fourth});

    const ElectionEmployees employees = readEmployees(election, {.fourth = true});
    ASSERT_EQ(employees.size(), 2u);
    const ReportRow first = commitmentRow(employees[0]);
    EXPECT_EQ(text(first, "QuartusDal"), "01-06-13");
    EXPECT_EQ(text(first, "A4Fer"), "5");
    // The 200 of the first two periods and 5 more hours at 12 make 260.
    EXPECT_EQ(text(first, "Dovuto"), "260,00");
    const ReportRow second = employeeRow(employees[1]);
    EXPECT_EQ(second.size(), 73u);
    EXPECT_EQ(text(second, "QuartusAl"), "00/00/00");
    EXPECT_EQ(text(second, "A4Fer"), "0");
    EXPECT_EQ(std::get<core::Currency>(*field(second, "Dovuto")), cy("999")) << "the stored amounts, unchanged";
    EXPECT_EQ(Database1(employees[1].employee).size(), 55u);
}

TEST_F(OvertimeRowsTest, ControlTotalsRatesAndTheMissingFiles) {
    // No "Meirin.tvd" record yet: zeros and an empty date.
    const HeldControl control = readControlTotals(election);
    // Only period 2's INAIL amount is asked for, so `InailPrimo` must be absent from the row, not
    // zero, and `InailSecondo` present even though its value is zero.
    ReportRow totals = controlTotalsRow(control, false, true);
    EXPECT_EQ(text(totals, "datainail"), "");
    EXPECT_EQ(field(totals, "InailPrimo"), nullptr);
    EXPECT_NE(field(totals, "InailSecondo"), nullptr);
    EXPECT_EQ(controlTotalsRow(control, false, false).size(), 9u);

    EXPECT_FALSE(readContributionRates()) << "rates never entered";
    // A whole record of zeros counts as rates that were entered, unlike the empty file just before
    // it, so the optional has to hold a value.
    root_.put("Params/Conprev.dat", std::string(32, '\0'));
    ASSERT_TRUE(readContributionRates());
    EXPECT_EQ(ratesRow(*readContributionRates()).size(), 4u);
    EXPECT_EQ(text(fixedPeriodRow(), "DataB"), "31-12-00");

    // No directory was made for this election. A missing file in an existing folder reads as no
    // record, but a missing folder means the file cannot be opened, which is a failure.
    const core::ElectionFolder gone = *core::ElectionFolder::from("Politiche", "04-03-18");
    EXPECT_THROW(readEmployees(gone, {}), PrintoutFailure);
    EXPECT_THROW(readControlTotals(gone), PrintoutFailure);
}

// Every row a printout builds of the control record, over every length the file may be cut to: a
// part is no record, so no row is built (PrintoutIncomplete, naming the file), even one whose
// fields the part holds whole; never a 0 where the record holds an amount.
TEST_F(OvertimeRowsTest, NoCutOfTheControlRecordBuildsARow) {
    using C = core::OvertimeControlRecord;
    C whole;   // no field holds zeros
    whole.set(C::Irpef, cy("300"));
    whole.set(C::datainail, "16-06-13");
    whole.set(C::inail, cy("12.5"));
    for (std::size_t p = 0; p < C::medio.size(); ++p) {
        whole.set(C::medio[p], static_cast<std::int16_t>(11 + p));
        whole.set(C::mensile[p], static_cast<std::int16_t>(21 + p));
        whole.set(C::phaseFlag[p], std::int16_t{1});
    }
    whole.set(C::InailPrimo, cy("5"));
    whole.set(C::inps, cy("7"));
    whole.set(C::datainps, "01-07-13");
    whole.set(C::InailSecondo, cy("6"));
    store("Meirin.tvd", {whole});
    const ElectionEmployees employees{{employee(1, 1), std::nullopt, std::nullopt}};
    // Flattens a row to one text so that builders with different results fit the same table and a
    // failure can show what was built.
    const auto describe = [](const ReportRow& row) {
        std::string out;
        for (const auto& [name, value] : row) out += name + "=" + db::valueText(value) + ";";
        return out;
    };
    const struct {
        const char* name;
        std::function<std::string(const HeldControl&)> build;
    } rows[] = {
        {"totals", [&](const HeldControl& c) { return describe(controlTotalsRow(c, false, false)); }},
        {"totals of period 1", [&](const HeldControl& c) { return describe(controlTotalsRow(c, true, false)); }},
        {"totals of period 2", [&](const HeldControl& c) { return describe(controlTotalsRow(c, false, true)); }},
        {"liquidation", [&](const HeldControl& c) { return describe(liquidationTotals(employees, c, false)); }},
        {"documents' totals", [&](const HeldControl& c) {
             // Takes the control record's two amounts through `HeldControl::get`, which is where a
             // part makes it throw.
             const CurrentTotals t = currentTotals(employees, c);
             return core::formatPlainNumber(t.irpef) + "/" + core::formatPlainNumber(t.inail);
         }},
    };
    // Read before the file is cut. The loop leaves a shortened file behind, so the later rows
    // still get their expected text from this copy in memory.
    const HeldControl read = readControlTotals(election);
    for (const auto& row : rows) {
        const std::string expected = row.build(read);
        // Starts at 1 because an empty file is no part: it reads as zeros and builds a row. It
        // ends one byte short of the whole record.
        for (std::size_t cut = 1; cut < C::kSize; ++cut) {
            SCOPED_TRACE(std::string(row.name) + ", cut to " + std::to_string(cut));
            root_.put("Elezioni/Europee_Comunali/09-06-13/Meirin.tvd",
                      std::string(whole.bytes.begin(), whole.bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
            core::clearIncompleteFiles();
            const HeldControl part = readControlTotals(election);
            std::optional<std::string> built;
            try {
                built = row.build(part);
            } catch (const PrintoutIncomplete& incomplete) {
                EXPECT_NE(std::string(incomplete.what()).find("Meirin.tvd è incompleto"), std::string::npos) << incomplete.what();
            }
            // The message dereferences `built` only when the check fails, and it fails only when
            // there is a value.
            EXPECT_FALSE(built.has_value()) << *built << " (the whole record's: " << expected << ")";
        }
    }
}

// The rates' record held only in part is not printed as rates, nor as none: the printout is not
// made, and the file is named instead.
TEST_F(OvertimeRowsTest, RatesHeldInPartAreNotPrinted) {
    // Nonzero bytes at every length short of a whole record; zero length is left out because it
    // means rates never entered.
    for (std::size_t cut = 1; cut < core::ContributionRates::kSize; ++cut) {
        root_.put("Params/Conprev.dat", std::string(cut, '\x11'));
        EXPECT_THROW(readContributionRates(), PrintoutIncomplete) << cut;
    }
}

}  // namespace
}  // namespace printouts
