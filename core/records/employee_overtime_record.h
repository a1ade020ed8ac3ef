#pragma once
// One employee of an election, periods 1 to 3: record n of the employee file (named after the
// election date) holds employee n.
#include "core/records/overtime_record_fields.h"

#include <array>

namespace core {

struct EmployeeOvertimeRecord : OvertimeRecordFields<301, 162> {
    static constexpr int kPeriods = 3;
    // Index 0 is period 1; the blocks follow one another from offset 72.
    static constexpr std::array<PeriodFields, kPeriods> periods{
        periodFieldsAt(72), periodFieldsAt(72 + kPeriodFieldsSize), periodFieldsAt(72 + 2 * kPeriodFieldsSize)};

    // The names the program gives the period fields ("nf" is kind Fn in P1nf, kind Nf in A1Nf).
    static constexpr TextField PrimoDal = periods[0].start;
    static constexpr TextField PrimoAl = periods[0].end;
    static constexpr Int16Field A1fer = periods[0].authorisedDay;
    static constexpr Int16Field A1fes = periods[0].authorisedFn;
    static constexpr Int16Field A1Nf = periods[0].authorisedNf;
    static constexpr Int16Field P1df = periods[0].paidDay;
    static constexpr Int16Field P1nf = periods[0].paidFn;
    static constexpr Int16Field P1nef = periods[0].paidNf;
    static constexpr Int16Field tot1 = periods[0].paidTotal;
    static constexpr TextField SecDal = periods[1].start;
    static constexpr TextField SecAl = periods[1].end;
    static constexpr Int16Field A2fer = periods[1].authorisedDay;
    static constexpr Int16Field A2fes = periods[1].authorisedFn;
    static constexpr Int16Field A2Nf = periods[1].authorisedNf;
    static constexpr Int16Field P2df = periods[1].paidDay;
    static constexpr Int16Field P2nf = periods[1].paidFn;
    static constexpr Int16Field P2nef = periods[1].paidNf;
    static constexpr Int16Field tot2 = periods[1].paidTotal;
    static constexpr TextField TerDal = periods[2].start;
    static constexpr TextField TerAl = periods[2].end;
    static constexpr Int16Field A3fer = periods[2].authorisedDay;
    static constexpr Int16Field A3fes = periods[2].authorisedFn;
    static constexpr Int16Field A3Nf = periods[2].authorisedNf;
    static constexpr Int16Field P3df = periods[2].paidDay;
    static constexpr Int16Field P3nf = periods[2].paidFn;
    static constexpr Int16Field P3nef = periods[2].paidNf;
    static constexpr Int16Field tot3 = periods[2].paidTotal;
};
static_assert(endOf(EmployeeOvertimeRecord::tot3) == EmployeeOvertimeRecord::TotAut.offset);

}  // namespace core
