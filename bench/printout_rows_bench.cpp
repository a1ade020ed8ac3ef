// The rows of the overtime printouts for a large election: building them from the employees'
// records (IMPEGNO, DETERMINAZIONE, CONTRIBUTI, LIQUIDAZIONE PER RENDICONTO) beside the fill of the
// same rows into the report database, which they should take no longer than. Each time is the
// median of five repetitions.
#include "bench/data_root.h"
#include "bench/goals.h"
#include "bench/large_election.h"
#include "forms_common/printout_run.h"
#include "platform/db/record_set.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"
#include "printouts/overtime_rows.h"
#include "printouts/statement_liquidation.h"
#include "testing/capturing_report_engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using printouts::EmployeeOvertime;
using printouts::ReportRow;
using bench::paidEmployees;

constexpr int kRepetitions = 5;

enum class Printout { Impegno, Determinazione, Contributi, Liquidazione };

std::vector<ReportRow> buildRows(Printout printout, const std::vector<EmployeeOvertime>& all) {
    std::vector<ReportRow> rows;
    switch (printout) {
    case Printout::Liquidazione: return printouts::statementLiquidation(all, {}, false).employees;
    case Printout::Impegno:
        rows.reserve(all.size());
        for (const EmployeeOvertime& e : all) rows.push_back(printouts::commitmentRow(e));
        break;
    case Printout::Determinazione:
        rows.reserve(all.size());
        for (const EmployeeOvertime& e : all) rows.push_back(printouts::employeeRow(e));
        break;
    case Printout::Contributi:
        rows.reserve(all.size());
        for (const EmployeeOvertime& e : all) rows.push_back(printouts::Database1(e.employee));
        break;
    }
    return rows;
}

// Times `action` kRepetitions times, `prepare` and `after` left out, and reports the median.
void timeMedian(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& action,
                const std::function<void()>& after) {
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < kRepetitions; ++i) {
            prepare();
            const auto start = std::chrono::steady_clock::now();
            action();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            after();
        }
        state.SetIterationTime(bench::medianOf(times));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void OvertimeRowsBuild(benchmark::State& state, Printout printout) {
    const std::vector<EmployeeOvertime> all = paidEmployees(state.range(0));
    std::vector<ReportRow> rows;
    timeMedian(
        state, [] {}, [&] { rows = buildRows(printout, all); }, [&] { rows = {}; });
}

// The rows into Tabella3 as the printout adds them, then removed again (not timed).
void OvertimeRowsFill(benchmark::State& state, Printout printout) {
    const bench::DataRoot root;
    report::installShippedData(root.path());
    const std::vector<ReportRow> rows = buildRows(printout, paidEmployees(state.range(0)));
    {
        db::RecordSet table(db::Database::open(db::reportDatabasePath(root.path() / "Stampe")), "Tabella3");
        harness::CapturingReportEngine engine(root.path());
        std::unique_ptr<printout::PrintoutRun> run;
        timeMedian(
            state, [&] { run = std::make_unique<printout::PrintoutRun>(engine); }, [&] { run->add(table, rows); },
            [&] { run.reset(); });
    }
}

const bool goals = [] {
    for (const char* name : {"Impegno", "Determinazione", "Contributi", "Liquidazione"})
        bench::goalRelative(std::string("OvertimeRowsBuild/") + name + "/20000/iterations:1/manual_time",
                            std::string("OvertimeRowsFill/") + name + "/20000/iterations:1/manual_time", 1.0);
    return true;
}();

void rowSizes(benchmark::internal::Benchmark* b) {
    b->Arg(2000)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(OvertimeRowsBuild, Impegno, Printout::Impegno)->Apply(rowSizes);
BENCHMARK_CAPTURE(OvertimeRowsBuild, Determinazione, Printout::Determinazione)->Apply(rowSizes);
BENCHMARK_CAPTURE(OvertimeRowsBuild, Contributi, Printout::Contributi)->Apply(rowSizes);
BENCHMARK_CAPTURE(OvertimeRowsBuild, Liquidazione, Printout::Liquidazione)->Apply(rowSizes);
BENCHMARK_CAPTURE(OvertimeRowsFill, Impegno, Printout::Impegno)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OvertimeRowsFill, Determinazione, Printout::Determinazione)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OvertimeRowsFill, Contributi, Printout::Contributi)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OvertimeRowsFill, Liquidazione, Printout::Liquidazione)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
