// "Salva " of the revision form on an election of 20,000 employees, as one save through the
// journal: for employee 1 the change of the paid hours moves the hours-used counter of every later
// record; for the last employee it changes one record. Each is judged against the floor of what it
// changed: the pages that differ written once, one flush, and a journal of the bytes that differ
// written once and flushed (see file_changes.h), timed in the same round on the same files, and
// checked against a plain write of the same bytes.
#include "bench/file_changes.h"
#include "bench/goals.h"
#include "core/file_numbers.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/save_journal.h"
#include "overtime/revision_save.h"
#include "testing/session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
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
    const std::filesystem::path& folder() const { return folder_; }

    // The revision of `employee` with its paid hours moved from 10 to 20, so that the save changes
    // the counters after it.
    void revise(std::int16_t employee) {
        overtime::RevisedEmployee revised;
        revised.name = "DIPENDENTE " + std::to_string(employee);
        revised.totEseg = "20";
        if (overtime::saveRevisedEmployee(numbers_, kType, kDate, employee, revised)) std::abort();
    }

private:
    harness::Session session_;
    std::int64_t employees_;
    std::filesystem::path folder_;
    core::FileNumbers numbers_;
};

// A flush's time varies with whatever else the disk is doing: each goal is judged on the median of
// five rounds, saves and baselines alike.
void repeated(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// Rounds of the save of `employee`, each followed by its floor, which leaves the files as they were
// before it: the benchmark's time is the saves', "floor_ms" the floors' and "plain_write_ms" the
// plain writes of the same bytes (medians of the rounds), with their fastest rounds.
void RevisionSalva(benchmark::State& state, bool first) {
    LargeRevisedElection election(state.range(0));
    const std::int16_t employee = first ? 1 : static_cast<std::int16_t>(election.employees());
    const bench::FileSnapshot snapshot({election.folder()});
    std::vector<double> floors, plainWrites;
    for (auto _ : state) {
        election.revise(employee);
        state.PauseTiming();
        const bench::FileChanges changes = snapshot.changes();
        if (changes.bytes == 0) {
            state.SkipWithError("the save changed nothing");
            break;
        }
        const bench::FileSnapshot::FloorTimes floor = snapshot.floor(changes);
        floors.push_back(floor.floorSeconds * 1000);
        plainWrites.push_back(floor.plainSeconds * 1000);
        state.ResumeTiming();
    }
    if (floors.empty()) return;
    state.counters[bench::kFloorCounters.floor] = bench::medianOf(floors);
    state.counters[bench::kFloorCounters.plainWrite] = bench::medianOf(plainWrites);
    state.counters[bench::kFloorCounters.fastestFloor] = *std::min_element(floors.begin(), floors.end());
    state.counters[bench::kFloorCounters.fastestPlainWrite] = *std::min_element(plainWrites.begin(), plainWrites.end());
    state.counters[bench::kFloorCounters.slowestPlainWrite] = bench::slowestOf(plainWrites);
}

void RevisionSalvaFirstEmployee(benchmark::State& state) { RevisionSalva(state, true); }
BENCHMARK(RevisionSalvaFirstEmployee)->Arg(20000)->Apply(repeated);

void RevisionSalvaLastEmployee(benchmark::State& state) { RevisionSalva(state, false); }
BENCHMARK(RevisionSalvaLastEmployee)->Arg(20000)->Apply(repeated);

const bool goals = [] {
    const auto againstChanges = [](const char* row, const std::string& benchmark) {
        bench::saveAgainstFloor(row, {benchmark, {}}, benchmark, bench::kSaveFactor, bench::kSaveAllowance);
    };
    againstChanges("Revision save of employee 1 (library call, no form)", "RevisionSalvaFirstEmployee/20000/repeats:5");
    againstChanges("Revision save of the last employee (library call, no form)", "RevisionSalvaLastEmployee/20000/repeats:5");
    return true;
}();

}  // namespace
