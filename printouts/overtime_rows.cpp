/*
 * Reads the overtime files of an election and turns their records into report rows, lists of named
 * values. The reading functions open and check the files and throw when one cannot be used; the
 * row functions work only on records already in memory. Employee rows are built in layers: the
 * employee's own record, then periods 4 and 5, then, for the commitment, amounts recomputed from
 * the authorised hours. Field names and their order are fixed, and the commitment row depends on
 * that.
 */
#include "printouts/overtime_rows.h"

#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/record_file.h"

#include <algorithm>
#include <array>

namespace printouts {
namespace {

using Employee = core::EmployeeOvertimeRecord;
using Extra = core::ExtraPeriodRecord;

// The fields of an employee's row with periods 4 and 5 (73), and those a liquidation adds.
constexpr std::size_t kRowCapacity = 80;

// Widens the stored 16-bit number so that every whole number enters a row as the same 64-bit type.
db::Value whole(std::int16_t value) { return std::int64_t{value}; }

// A text field as stored; a field never written (zero bytes) is an empty text.
template <class Record>
std::string storedText(const Record& record, core::TextField field) {
    // Only a text made wholly of zero bytes becomes empty; one with any other character is
    // returned unchanged, padding included.
    std::string text = record.get(field);
    return text.find_first_not_of('\0') == std::string::npos ? std::string() : text;
}

// A period date of periods 4 and 5; "00/00/00" where no record gives one.
std::string periodDate(const Extra& record, core::TextField field) {
    std::string text = storedText(record, field);
    return text.empty() ? std::string("00/00/00") : text;
}

void addPeriodFields(ReportRow& row, const std::optional<Extra>& record, const char* const (&names)[9]) {
    // Without a record the nine fields are still added, two dates and seven zeros, so a row has
    // the same shape whether or not the period exists.
    if (!record) {
        row.emplace_back(names[0], std::string("00/00/00"));
        row.emplace_back(names[1], std::string("00/00/00"));
        for (int i = 2; i < 9; ++i) row.emplace_back(names[i], std::int64_t{0});
        return;
    }
    const core::PeriodFields& p = Extra::period;
    row.emplace_back(names[0], periodDate(*record, p.start));
    row.emplace_back(names[1], periodDate(*record, p.end));
    // This order must match names 2 to 8: three authorised kinds, three paid kinds, then the paid
    // total. A swap would print hours under the wrong heading without any error.
    const core::Int16Field hours[] = {p.authorisedDay, p.authorisedFn, p.authorisedNf, p.paidDay, p.paidFn, p.paidNf,
                                      p.paidTotal};
    for (int i = 0; i < 7; ++i) row.emplace_back(names[i + 2], whole(record->get(hours[i])));
}

constexpr const char* kFourth[9] = {"QuartusDal", "QuartusAl", "A4Fer", "A4Fes", "A4Nf", "P4Df", "P4Nf", "P4Nef", "tot4"};
constexpr const char* kFifth[9] = {"PentiumDal", "PentiumAl", "A5Fer", "A5Fes", "A5Nf", "P5Df", "P5Nf", "P5Nef", "tot5"};

// The hours of one kind authorised in every period the employee's row carries.
int authorised(const EmployeeOvertime& e, core::Int16Field (core::PeriodFields::*kind)) {
    // Summed as int, so that adding up several 16-bit counts cannot overflow. With 2, 3 and 0
    // hours in the employee's three periods, 1 in the fourth and no fifth record, the result is 6.
    int hours = 0;
    for (const core::PeriodFields& p : Employee::periods) hours += e.employee.get(p.*kind);
    for (const auto* extra : {&e.fourth, &e.fifth})
        if (*extra) hours += (*extra)->get(Extra::period.*kind);
    return hours;
}

// An amount to two decimals as the program shows it and reads it back.
core::Currency toCents(core::Currency amount) { return core::AmountFormat::round(amount); }

// amount × rate / 100: the product as currency, the quotient in double precision.
double percentOf(core::Currency amount, core::Currency rate) {
    // For an amount of 200 and a rate of 8.5 the product is 1700 and the result 17.0. The quotient
    // is not rounded to cents here; callers that need cents do it themselves.
    return amount.times(rate, core::Rounding::HalfToEven).toDouble() / 100.0;
}

}  // namespace

ElectionEmployees readEmployees(const core::ElectionFolder& election, ExtraPeriods periods) {
    // The employees' file is named after the election date, and records in all three files belong
    // together by position: record n of each is the same employee.
    core::RecordFile employees = openOrFail(election.path(), election.date() + ".tvd", Employee::kSize);
    std::optional<core::RecordFile> fourth, fifth;
    if (periods.fourth) fourth = openOrFail(election.path(), "Quartum.tvd", Extra::kSize);
    if (periods.fifth) fifth = openOrFail(election.path(), "Pentium.tvd", Extra::kSize);

    const int declared = readOrFail<Employee>(employees, 1).get(Employee::Dipendenti);
    // The first record declares how many employees there are, and the file's length caps it: 120
    // declared with 100 records held gives 100. A negative count becomes 0.
    const std::int64_t count = std::max<std::int64_t>(0, std::min<std::int64_t>(declared, employees.recordCount()));
    ElectionEmployees found(static_cast<std::size_t>(count));
    // Each file walked in large reads, every record as a read of its own would give it.
    const auto walk = [&](core::RecordFile& file, auto place) {
        // The callback only notes the failure and stops the walk; the exception is thrown once
        // forEachRecord has returned. Any result other than Failed is placed with the bytes
        // delivered.
        bool failed = false;
        file.forEachRecord(1, count, [&](std::int64_t n, core::ConstBytes bytes, core::ReadResult result) {
            failed = result == core::ReadResult::Failed;
            // Record numbers start at 1, the vector's indexes at 0.
            if (!failed) place(found[static_cast<std::size_t>(n - 1)], bytes);
            return !failed;
        });
        if (failed) throw PrintoutFailure(core::cannotReadMessage(core::describeFailure(file), "").text);
    };
    walk(employees, [](EmployeeOvertime& e, core::ConstBytes bytes) {
        std::copy(bytes.begin(), bytes.end(), e.employee.bytes.begin());
    });
    // Each pair ties a file to the member it fills. A period that was not asked for has no open
    // file, so its member stays empty for every employee.
    for (auto [file, extra] : {std::pair{&fourth, &EmployeeOvertime::fourth}, std::pair{&fifth, &EmployeeOvertime::fifth}})
        if (*file)
            walk(**file, [extra](EmployeeOvertime& e, core::ConstBytes bytes) {
                std::copy(bytes.begin(), bytes.end(), (e.*extra).emplace().bytes.begin());
            });
    return found;
}

HeldControl readControlTotals(const core::ElectionFolder& election) {
    core::RecordFile control = openOrFail(election.path(), "Meirin.tvd", core::OvertimeControlRecord::kSize);
    return readHeldOrFail<core::OvertimeControlRecord>(control);
}

std::optional<core::ContributionRates> readContributionRates() {
    core::RecordFile rates = openOrFail(core::paramsDir(), "Conprev.dat", core::ContributionRates::kSize);
    bool stored = false;
    // A missing record must be told apart from one held in part, hence the stored flag beside the
    // held fields. Callers get no value for the first and an exception for the second.
    const HeldFields<core::ContributionRates> read = readHeldOrFail<core::ContributionRates>(rates, &stored);
    // None entered: no rates. Held only in part: whole() names the file, and nothing is printed.
    if (!stored && !rates.holdsOnlyAPart()) return std::nullopt;
    return read.whole();
}

// Builds the 55 fields taken straight from the employee's record. Names and record fields are
// paired by hand, so a new field needs both.
ReportRow Database1(const Employee& r) {
    ReportRow row;
    // Room for the fields every overtime printout adds after these, so that the row is built in
    // place: tens of thousands of rows of some seventy fields each.
    row.reserve(kRowCapacity);
    row.emplace_back("NDip", whole(r.get(Employee::NDip)));
    row.emplace_back("Dipendenti", whole(r.get(Employee::Dipendenti)));
    row.emplace_back("Nome", storedText(r, Employee::Nome));
    row.emplace_back("MonteOre", whole(r.get(Employee::MonteOre)));
    row.emplace_back("MoUtil", whole(r.get(Employee::MoUtil)));
    row.emplace_back("globo", whole(r.get(Employee::globo)));
    row.emplace_back("MoGlob", whole(r.get(Employee::MoGlob)));
    const char* const periodNames[3][9] = {
        {"PrimoDal", "PrimoAl", "A1fer", "A1fes", "A1Nf", "P1df", "P1nf", "P1nef", "tot1"},
        {"SecDal", "SecAl", "A2fer", "A2fes", "A2Nf", "P2df", "P2nf", "P2nef", "tot2"},
        {"TerDal", "TerAl", "A3fer", "A3fes", "A3Nf", "P3df", "P3nf", "P3nef", "tot3"},
    };
    for (int p = 0; p < 3; ++p) {
        const core::PeriodFields& f = Employee::periods[static_cast<std::size_t>(p)];
        row.emplace_back(periodNames[p][0], storedText(r, f.start));
        row.emplace_back(periodNames[p][1], storedText(r, f.end));
        // Same order as names 2 to 8 of the period, after its two dates.
        const core::Int16Field hours[] = {f.authorisedDay, f.authorisedFn, f.authorisedNf, f.paidDay,
                                          f.paidFn,        f.paidNf,       f.paidTotal};
        for (int i = 0; i < 7; ++i) row.emplace_back(periodNames[p][i + 2], whole(r.get(hours[i])));
    }
    const std::pair<const char*, core::Int16Field> totals[] = {
        {"TotAut", Employee::TotAut}, {"EsegDf", Employee::EsegDf}, {"EsegNof", Employee::EsegNof},
        {"EsegNef", Employee::EsegNef}, {"TotEseg", Employee::TotEseg}};
    for (const auto& [name, field] : totals) row.emplace_back(name, whole(r.get(field)));
    row.emplace_back("Categoria", storedText(r, Employee::Categoria));
    row.emplace_back("Livello", storedText(r, Employee::Livello));
    const std::pair<const char*, core::CurrencyField> amounts[] = {
        {"CompDf", Employee::CompDf},         {"CompNof", Employee::CompNof}, {"CompNef", Employee::CompNef},
        {"Dovuto", Employee::Dovuto},         {"AliCpStato", Employee::AliCpStato}, {"CpStato", Employee::CpStato},
        {"AliIrap", Employee::AliIrap},       {"Irap", Employee::Irap},       {"TotaleSpesa", Employee::TotaleSpesa},
        {"AliCpDip", Employee::AliCpDip},     {"CpDip", Employee::CpDip},     {"AliFonCre", Employee::AliFonCre},
        {"FonCre", Employee::FonCre},         {"TotaleContr", Employee::TotaleContr}};
    for (const auto& [name, field] : amounts) row.emplace_back(name, r.get(field));
    return row;
}

// The 55 fields of the record and 9 for each of the two extra periods make the 73 that the
// reserved capacity allows for.
ReportRow employeeRow(const EmployeeOvertime& e) {
    ReportRow row = Database1(e.employee);
    addPeriodFields(row, e.fourth, kFourth);
    addPeriodFields(row, e.fifth, kFifth);
    return row;
}

ReportRow commitmentRow(const EmployeeOvertime& e) {
    const Employee& r = e.employee;
    // Each kind of hours is priced and rounded to cents on its own, and gross adds the rounded
    // amounts: 6 hours at 12.50 give 75.00. Rounding only the sum could differ by a cent from the
    // parts.
    const core::Currency day = toCents(r.get(Employee::CompDf) * authorised(e, &core::PeriodFields::authorisedDay));
    const core::Currency festive = toCents(r.get(Employee::CompNof) * authorised(e, &core::PeriodFields::authorisedFn));
    const core::Currency night = toCents(r.get(Employee::CompNef) * authorised(e, &core::PeriodFields::authorisedNf));
    const core::Currency gross = day + festive + night;
    // Percentages are taken of the rounded gross and rounded again, so the total expense further
    // down is a sum of amounts already in cents.
    const auto share = [&](core::CurrencyField rate) {
        return toCents(core::Currency::fromBinaryDouble(percentOf(gross, r.get(rate))));
    };
    const core::Currency employer = share(Employee::AliCpStato);
    const core::Currency irap = share(Employee::AliIrap);

    ReportRow row = employeeRow(e);
    // Every employee's row has its fields in the same places: found once by name.
    static const std::array<std::size_t, 6> at = [] {
        // An empty employee serves as the sample because positions do not depend on the data. The
        // lookup runs once, on the first call. A name absent from the row would give an index past
        // its end, so these six must remain fields of employeeRow.
        const ReportRow sample = employeeRow(EmployeeOvertime{});
        std::array<std::size_t, 6> found{};
        const char* names[] = {"Dovuto", "CpStato", "Irap", "TotaleSpesa", "CpDip", "FonCre"};
        for (std::size_t n = 0; n < found.size(); ++n)
            found[n] = static_cast<std::size_t>(std::find_if(sample.begin(), sample.end(), [&](const auto& field) {
                                                    return field.first == names[n];
                                                }) - sample.begin());
        return found;
    }();
    // The six recomputed values replace those stored in the record, in the order of the names
    // above.
    row[at[0]].second = core::AmountFormat::show(gross);
    row[at[1]].second = core::AmountFormat::show(employer);
    row[at[2]].second = core::AmountFormat::show(irap);
    row[at[3]].second = core::AmountFormat::show(gross + employer + irap);
    // The employee's two deductions go in as plain doubles, not rounded to cents, unlike the
    // employer's amounts.
    row[at[4]].second = percentOf(gross, r.get(Employee::AliCpDip));
    row[at[5]].second = percentOf(gross, r.get(Employee::AliFonCre));
    return row;
}

// The caller chooses whether the two later INAIL amounts are in the row at all; when left out the
// field is absent, not zero. They are also not read from the record then, so a part lacking them
// can still serve.
ReportRow controlTotalsRow(const HeldControl& c, bool inailFirst, bool inailSecond) {
    using C = core::OvertimeControlRecord;
    ReportRow row = {
        {"Irpef", c.get(C::Irpef)},           {"datainail", storedText(c, C::datainail)},   {"inail", c.get(C::inail)},
        {"Medio1", whole(c.get(C::Medio1))},  {"Medio2", whole(c.get(C::Medio2))},  {"Medio3", whole(c.get(C::Medio3))},
        {"Mensile1", whole(c.get(C::Mensile1))}, {"Mensile2", whole(c.get(C::Mensile2))},
        {"Mensile3", whole(c.get(C::Mensile3))},
    };
    if (inailFirst) row.push_back({"InailPrimo", c.get(C::InailPrimo)});
    if (inailSecond) row.push_back({"InailSecondo", c.get(C::InailSecondo)});
    return row;
}

// The two dates are constants and depend on no election or file.
ReportRow fixedPeriodRow() { return {{"DataA", std::string("01-12-00")}, {"DataB", std::string("31-12-00")}}; }

// Takes a complete record, so a caller of readContributionRates must first deal with the case of
// no rates.
ReportRow ratesRow(const core::ContributionRates& r) {
    using R = core::ContributionRates;
    return {{"ContrPrev", r.get(R::ContrPrev)}, {"IrapEnte", r.get(R::IrapEnte)}, {"ContrDip", r.get(R::ContrDip)},
            {"foncred", r.get(R::foncred)}};
}

}  // namespace printouts
