/*
 * Builds `count` employee records in memory from fixed values, reading no file or database. The
 * records of one call differ only in number and name, and each is stored with two copies of one
 * extra period.
 */
#pragma once
// The employees of a large election as the overtime forms store them, periods 4 and 5 included:
// what the benchmarks of the overtime printouts build their rows from.
#include "core/currency.h"
#include "printouts/overtime_rows.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

inline std::vector<printouts::EmployeeOvertime> employees(std::int64_t count) {
    using Employee = core::EmployeeOvertimeRecord;
    using Extra = core::ExtraPeriodRecord;
    std::vector<printouts::EmployeeOvertime> all;
    // A count of zero gives an empty vector; a negative one would turn into a huge size here and
    // make reserve throw.
    all.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        Employee r;
        // Runs from 1 to 30000 and starts again, so it fits 16 bits: i = 29999 gives 30000, i =
        // 30000 gives 1. Beyond that only the name tells two records apart.
        r.set(Employee::NDip, static_cast<std::int16_t>(i % 30000 + 1));
        // Capped before the cast: a count of 40000 is stored as 32767 and does not wrap to a
        // negative number.
        r.set(Employee::Dipendenti, static_cast<std::int16_t>(std::min<std::int64_t>(count, 32767)));
        r.set(Employee::Nome, "DIPENDENTE " + std::to_string(i));
        r.set(Employee::Categoria, "C");
        r.set(Employee::Livello, "3");
        for (const core::PeriodFields& p : Employee::periods) {
            r.set(p.start, "01-06-24");
            r.set(p.end, "10-06-24");
            r.set(p.authorisedDay, static_cast<std::int16_t>(10));
            r.set(p.authorisedFn, static_cast<std::int16_t>(4));
            r.set(p.authorisedNf, static_cast<std::int16_t>(2));
            r.set(p.paidDay, static_cast<std::int16_t>(8));
            r.set(p.paidFn, static_cast<std::int16_t>(3));
            r.set(p.paidNf, static_cast<std::int16_t>(1));
            // The sum of the three paid figures above, 8 + 3 + 1; change them together.
            r.set(p.paidTotal, static_cast<std::int16_t>(12));
        }
        r.set(Employee::CompDf, core::Currency::fromRaw(145000));
        r.set(Employee::CompNof, core::Currency::fromRaw(164000));
        r.set(Employee::CompNef, core::Currency::fromRaw(189000));
        // A constant, not worked out from the hours and rates above.
        r.set(Employee::Dovuto, core::Currency::fromRaw(1234500));
        r.set(Employee::AliCpStato, core::Currency::fromRaw(238000));
        r.set(Employee::AliIrap, core::Currency::fromRaw(85000));
        r.set(Employee::AliCpDip, core::Currency::fromRaw(88000));
        r.set(Employee::AliFonCre, core::Currency::fromRaw(3500));
        Extra extra;
        extra.set(Extra::period.start, "11-06-24");
        extra.set(Extra::period.end, "12-06-24");
        extra.set(Extra::period.authorisedDay, static_cast<std::int16_t>(5));
        all.push_back({r, extra, extra});
    }
    return all;
}

}  // namespace bench
