#pragma once
// One employee in period 4 ("Quartum.tvd") or period 5 ("Pentium.tvd"): record n holds employee
// n. The same content as the employee record, with a single period block.
#include "core/records/overtime_record_fields.h"

namespace core {

struct ExtraPeriodRecord : OvertimeRecordFields<241, 102> {
    static constexpr PeriodFields period = periodFieldsAt(72);

    // The names each file gives the period's fields.
    static constexpr TextField QuartusDal = period.start, PentiumDal = period.start;
    static constexpr TextField QuartusAl = period.end, PentiumAl = period.end;
    static constexpr Int16Field A4Fer = period.authorisedDay, A5Fer = period.authorisedDay;
    static constexpr Int16Field A4Fes = period.authorisedFn, A5Fes = period.authorisedFn;
    static constexpr Int16Field A4Nf = period.authorisedNf, A5Nf = period.authorisedNf;
    static constexpr Int16Field P4Df = period.paidDay, P5Df = period.paidDay;
    static constexpr Int16Field P4Nf = period.paidFn, P5Nf = period.paidFn;
    static constexpr Int16Field P4Nef = period.paidNf, P5Nef = period.paidNf;
    static constexpr Int16Field tot4 = period.paidTotal, tot5 = period.paidTotal;
};
static_assert(ExtraPeriodRecord::period.start.offset + kPeriodFieldsSize == ExtraPeriodRecord::TotAut.offset);

}  // namespace core
