// "Salva " of the revision form on an election of 20,000 employees, as one save through the
// journal: for employee 1 the change of the paid hours moves the hours-used counter of every later
// record, so the save writes the whole file; for the last employee it writes one record. Beside
// them, the same bytes written once with one flush, the least any safe save can cost.
#include "bench/goals.h"
#include "core/file_numbers.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/save_journal.h"
#include "overtime/revision_save.h"
#include "testing/session.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Record = core::EmployeeOvertimeRecord;

constexpr const char* kType = "Comunali";
constexpr const char* kDate = "05-06-24";

class LargeRevisedElection {
public:
    explicit LargeRevisedElection(std::int64_t employees) : employees_(employees) {
        folder_ = session_.dataRoot() / "Elezioni" / kType / kDate;
        std::filesystem::create_directories(folder_);
        core::SaveTransaction setUp;
        auto file = core::RecordFile::open(folder_, std::string(kDate) + ".tvd", Record::kSize);
        for (std::int64_t n = 1; n <= employees; ++n) {
            Record record;
            record.set(Record::NDip, static_cast<std::int16_t>(n));
            record.set(Record::Nome, "DIPENDENTE " + std::to_string(n));
            record.set(Record::TotEseg, 10);
            record.set(Record::MoUtil, static_cast<std::int16_t>(n % 30000));
            file.write(n, record);
        }
        setUp.commit();
    }

    std::int64_t employees() const { return employees_; }
    std::filesystem::path employeeFile() const { return folder_ / (std::string(kDate) + ".tvd"); }

    // The revision of `employee` with its paid hours moved between 10 and 20, so that every save
    // changes the counters after it.
    void revise(std::int16_t employee) {
        paid_ = paid_ == 10 ? 20 : 10;
        overtime::RevisedEmployee revised;
        revised.name = "DIPENDENTE " + std::to_string(employee);
        revised.totEseg = std::to_string(paid_);
        if (overtime::saveRevisedEmployee(numbers_, kType, kDate, employee, revised)) std::abort();
    }

private:
    harness::Session session_;
    std::int64_t employees_;
    std::filesystem::path folder_;
    core::FileNumbers numbers_;
    int paid_ = 10;
};

// A flush's time varies with whatever else the disk is doing: each goal is judged on the median of
// five rounds, saves and baselines alike.
void repeated(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

void RevisionSalvaFirstEmployee(benchmark::State& state) {
    LargeRevisedElection election(state.range(0));
    for (auto _ : state) election.revise(1);
}
BENCHMARK(RevisionSalvaFirstEmployee)->Arg(20000)->Apply(repeated);

void RevisionSalvaLastEmployee(benchmark::State& state) {
    LargeRevisedElection election(state.range(0));
    for (auto _ : state) election.revise(static_cast<std::int16_t>(election.employees()));
}
BENCHMARK(RevisionSalvaLastEmployee)->Arg(20000)->Apply(repeated);

// The bytes of `records` employee records written over the file once, then one flush.
void WriteRecordsOnceWithOneFlush(benchmark::State& state) {
    LargeRevisedElection election(20000);
    const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)) * Record::kSize, 7);
    const int fd = ::open(election.employeeFile().c_str(), O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        if (::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) || ::fdatasync(fd) != 0)
            std::abort();
    }
    ::close(fd);
}
BENCHMARK(WriteRecordsOnceWithOneFlush)->Arg(20000)->Arg(1)->Apply(repeated);

const bool goals = bench::goalRelative("RevisionSalvaFirstEmployee/20000/repeats:5",
                                       "WriteRecordsOnceWithOneFlush/20000/repeats:5", 2.0) &&
                   bench::goalRelative("RevisionSalvaLastEmployee/20000/repeats:5", "WriteRecordsOnceWithOneFlush/1/repeats:5",
                                       4.0);

}  // namespace
