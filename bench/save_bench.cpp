// "Salva " of the revision form on an election of 20,000 employees, as one save through the
// journal: for employee 1 the change of the paid hours moves the hours-used counter of every later
// record, so the save writes the whole file; for the last employee it writes one record. Beside
// them, the same bytes written once with one flush, the least any safe save can cost. The saves and
// those writes take turns in every benchmark here, each timed apart, so that both find the disk
// in the same state.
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
        // The baseline writes the same bytes over a copy of the file.
        const std::filesystem::path stored = folder_ / (std::string(kDate) + ".tvd");
        std::filesystem::copy_file(stored, folder_ / "copy.tvd");
        copy_ = ::open((folder_ / "copy.tvd").c_str(), O_WRONLY | O_CLOEXEC);
        bytes_.resize(static_cast<std::size_t>(employees) * Record::kSize);
        const int fd = ::open(stored.c_str(), O_RDONLY | O_CLOEXEC);
        if (copy_ < 0 || fd < 0 || ::pread(fd, bytes_.data(), bytes_.size(), 0) != static_cast<ssize_t>(bytes_.size()))
            std::abort();
        ::close(fd);
    }
    ~LargeRevisedElection() { ::close(copy_); }
    LargeRevisedElection(const LargeRevisedElection&) = delete;
    LargeRevisedElection& operator=(const LargeRevisedElection&) = delete;

    std::int64_t employees() const { return employees_; }

    // The revision of `employee` with its paid hours moved between 10 and 20, so that every save
    // changes the counters after it.
    void revise(std::int16_t employee) {
        paid_ = paid_ == 10 ? 20 : 10;
        overtime::RevisedEmployee revised;
        revised.name = "DIPENDENTE " + std::to_string(employee);
        revised.totEseg = std::to_string(paid_);
        if (overtime::saveRevisedEmployee(numbers_, kType, kDate, employee, revised)) std::abort();
    }

    // The bytes of the first `records` records written once over a copy of the employee file, then
    // one flush.
    void writeRecordsOnce(std::int64_t records) {
        const std::size_t size = static_cast<std::size_t>(records) * Record::kSize;
        if (::pwrite(copy_, bytes_.data(), size, 0) != static_cast<ssize_t>(size) || ::fdatasync(copy_) != 0) std::abort();
    }

private:
    harness::Session session_;
    std::int64_t employees_;
    std::filesystem::path folder_;
    core::FileNumbers numbers_;
    int paid_ = 10;
    int copy_ = -1;
    std::vector<std::uint8_t> bytes_;
};

// A flush's time varies with whatever else the disk is doing: each goal is judged on the median of
// five rounds, saves and baselines alike.
void repeated(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// The employee whose save writes `records` records: the first writes them all, the last one.
std::int16_t savedWriting(const LargeRevisedElection& election, std::int64_t records) {
    return records == 1 ? static_cast<std::int16_t>(election.employees()) : 1;
}

void RevisionSalva(benchmark::State& state, std::int64_t records) {
    LargeRevisedElection election(state.range(0));
    const std::int16_t employee = savedWriting(election, records);
    for (auto _ : state) {
        election.revise(employee);
        state.PauseTiming();
        election.writeRecordsOnce(records);
        state.ResumeTiming();
    }
}

void RevisionSalvaFirstEmployee(benchmark::State& state) { RevisionSalva(state, state.range(0)); }
BENCHMARK(RevisionSalvaFirstEmployee)->Arg(20000)->Apply(repeated);

void RevisionSalvaLastEmployee(benchmark::State& state) { RevisionSalva(state, 1); }
BENCHMARK(RevisionSalvaLastEmployee)->Arg(20000)->Apply(repeated);

// The bytes of `records` employee records written once with one flush, the save that writes them
// taking turns with it.
void WriteRecordsOnceWithOneFlush(benchmark::State& state) {
    LargeRevisedElection election(20000);
    const std::int16_t employee = savedWriting(election, state.range(0));
    for (auto _ : state) {
        election.writeRecordsOnce(state.range(0));
        state.PauseTiming();
        election.revise(employee);
        state.ResumeTiming();
    }
}
BENCHMARK(WriteRecordsOnceWithOneFlush)->Arg(20000)->Arg(1)->Apply(repeated);

const bool goals =
    bench::goal("Revision save of employee 1 (library call, no form)", {"RevisionSalvaFirstEmployee/20000/repeats:5", {}},
                {"WriteRecordsOnceWithOneFlush/20000/repeats:5", {}}, 2.0) &&
    bench::goal("Revision save of the last employee (library call, no form)",
                {"RevisionSalvaLastEmployee/20000/repeats:5", {}}, {"WriteRecordsOnceWithOneFlush/1/repeats:5", {}}, 4.0);

}  // namespace
