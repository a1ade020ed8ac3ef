/*
 * Builds an election's folder under a test root and appends raw records to its files, so that
 * tests run against real bytes on disk. The constructor puts the employee file in place, the
 * record methods fill a record and pass it to append, and bytes reads a file back for comparison.
 * Records are only added at the end, so the order of the calls decides their record numbers.
 */
#pragma once
// For the revision form's rule tests: an election folder with records written as the
// authorisation entry leaves them.
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/test_root.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace overtime::testing {

using Employee = core::EmployeeOvertimeRecord;
using Extra = core::ExtraPeriodRecord;

// Keeps a reference to the root, which must outlive it.
class Election {
public:
    Election(const core::testing::TestRoot& root, std::string type, std::string date)
        : root_(root), type_(std::move(type)), date_(std::move(date)) {
        root_.put(folder() + "/" + date_ + ".tvd");
    }
    std::string folder() const { return "Elezioni/" + type_ + "/" + date_; }
    const std::string& type() const { return type_; }
    const std::string& date() const { return date_; }

    template <class R>
    void append(const std::string& name, const R& record) const {
        // The temporary stream closes at the end of the statement, so the record can be read by
        // the next one. Opening creates a missing file but no missing folder.
        std::ofstream(root_ / (folder() + "/" + name), std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(record.bytes.data()), static_cast<std::streamsize>(R::kSize));
    }
    // `n` does not choose the position: employee(2, ...) called first writes record 1. `MoUtil` is
    // 10 times `n`, so employees 1 and 2 carry 10 and 20 and can be told apart.
    void employee(int n, const char* name, std::array<std::int16_t, 3> period1, std::int16_t monteOre = 40,
                  std::int16_t declared = 7) const {
        Employee record;
        record.set(Employee::NDip, static_cast<std::int16_t>(n));
        record.set(Employee::Nome, name);
        record.set(Employee::MonteOre, monteOre);
        record.set(Employee::Dipendenti, declared);
        record.set(Employee::MoUtil, static_cast<std::int16_t>(10 * n));
        record.set(Employee::A1fer, period1[0]);
        record.set(Employee::A1fes, period1[1]);
        record.set(Employee::A1Nf, period1[2]);
        append(date_ + ".tvd", record);
    }
    void extra(const std::string& file, int n, const char* start, const char* end, std::array<std::int16_t, 3> hours,
               std::int16_t monteOre = 40, std::int16_t declared = 7) const {
        Extra record;
        record.set(Extra::NDip, static_cast<std::int16_t>(n));
        record.set(Extra::MonteOre, monteOre);
        record.set(Extra::Dipendenti, declared);
        record.set(Extra::period.start, start);
        record.set(Extra::period.end, end);
        record.set(Extra::A4Fer, hours[0]);
        record.set(Extra::A4Fes, hours[1]);
        record.set(Extra::A4Nf, hours[2]);
        append(file, record);
    }
    // A missing file gives an empty string, just as an empty one does.
    std::string bytes(const std::string& name) const {
        std::ifstream in(root_ / (folder() + "/" + name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    const core::testing::TestRoot& root_;
    std::string type_, date_;
};

}  // namespace overtime::testing
