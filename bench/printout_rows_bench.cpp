// The rows of the overtime printouts for a large election: building them from the employees'
// records as the printouts do, a stretch at a time on their way into the table (IMPEGNO,
// DETERMINAZIONE, CONTRIBUTI, LIQUIDAZIONE PER RENDICONTO), beside the fill of the
// same rows into the report database, which they should take no longer than, and in time linear
// in the rows; the fill itself beside raw SQLite inserting the same rows in one transaction. Each
// time is the median of five repetitions.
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
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using printouts::EmployeeOvertime;
using printouts::ReportRow;
using bench::paidEmployees;

constexpr int kRepetitions = 5;

enum class Printout { Impegno, Determinazione, Contributi, Liquidazione };

// How the printout builds one employee's row.
std::function<ReportRow(const EmployeeOvertime&)> rowOf(Printout printout) {
    switch (printout) {
    case Printout::Impegno: return printouts::commitmentRow;
    case Printout::Determinazione: return printouts::employeeRow;
    case Printout::Contributi: return [](const EmployeeOvertime& e) { return printouts::Database1(e.employee); };
    case Printout::Liquidazione: break;
    }
    return [](const EmployeeOvertime& e) { return printouts::liquidationRow(e, false); };
}

// Every row at once, for the fill.
std::vector<ReportRow> buildRows(Printout printout, const std::vector<EmployeeOvertime>& all) {
    const auto row = rowOf(printout);
    std::vector<ReportRow> rows;
    rows.reserve(all.size());
    for (const EmployeeOvertime& e : all) rows.push_back(row(e));
    return rows;
}

// The rows as the printout builds them on its way into the table: a stretch at a time, each stretch
// let go before the next is built. Returns how many were built.
std::size_t buildRowsInStretches(Printout printout, const std::vector<EmployeeOvertime>& all) {
    const auto row = rowOf(printout);
    const auto rowAt = [&](std::size_t i) { return row(all[i]); };
    std::vector<ReportRow> stretch;
    stretch.reserve(printout::kRowsPerStretch);
    std::size_t built = 0;
    for (std::size_t next = 0; next < all.size(); built += stretch.size())
        next = printout::fillStretch(stretch, next, all.size(), rowAt);
    benchmark::DoNotOptimize(stretch.data());
    return built;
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
    std::size_t built = 0;
    timeMedian(
        state, [] {}, [&] { built = buildRowsInStretches(printout, all); }, [&] { benchmark::DoNotOptimize(built); });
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

bool sameFields(const ReportRow& a, const ReportRow& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.first == y.first; });
}

// The same rows through SQLite's own interface, as the record set binds their values: one prepared
// insert for each set of fields (looked up again only where a row names other fields than the row
// before), bound and stepped per row, in one transaction.
void insertRaw(sqlite3* connection, const std::vector<ReportRow>& rows) {
    std::map<std::string, sqlite3_stmt*> inserts;
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    const ReportRow* previous = nullptr;
    sqlite3_stmt* insert = nullptr;
    for (const ReportRow& row : rows) {
        if (!previous || !sameFields(*previous, row)) {
            std::string fields, places;
            for (const auto& [field, value] : row) {
                fields += (fields.empty() ? "" : ", ") + field;
                places += places.empty() ? "?" : ", ?";
            }
            sqlite3_stmt*& prepared = inserts[fields];
            if (!prepared)
                sqlite3_prepare_v2(connection, ("INSERT INTO Tabella3 (" + fields + ") VALUES (" + places + ")").c_str(),
                                   -1, &prepared, nullptr);
            insert = prepared;
        }
        previous = &row;
        int index = 0;
        for (const auto& [field, value] : row) {
            ++index;
            if (const auto* whole = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(insert, index, *whole);
            else if (const auto* amount = std::get_if<core::Currency>(&value)) sqlite3_bind_int64(insert, index, amount->raw());
            else if (const auto* real = std::get_if<double>(&value)) sqlite3_bind_double(insert, index, *real);
            else if (const auto* text = std::get_if<std::string>(&value))
                sqlite3_bind_text(insert, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else sqlite3_bind_null(insert, index);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    for (const auto& [fields, insert] : inserts) sqlite3_finalize(insert);
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
}

void OvertimeRowsFillRawSqlite(benchmark::State& state, Printout printout) {
    const bench::DataRoot root;
    report::installShippedData(root.path());
    const std::vector<ReportRow> rows = buildRows(printout, paidEmployees(state.range(0)));
    const std::filesystem::path database = db::reportDatabasePath(root.path() / "Stampe");
    // The file set up and open, as the record-set fill finds it.
    db::RecordSet table(db::Database::open(database), "Tabella3");
    sqlite3* connection = nullptr;
    sqlite3_open(database.c_str(), &connection);
    sqlite3_exec(connection, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    timeMedian(
        state, [] {}, [&] { insertRaw(connection, rows); },
        [&] { sqlite3_exec(connection, "DELETE FROM Tabella3", nullptr, nullptr, nullptr); });
    sqlite3_close(connection);
}

const bool goals = [] {
    for (const char* name : {"Impegno", "Determinazione", "Contributi", "Liquidazione"}) {
        const std::string build = std::string("OvertimeRowsBuild/") + name;
        const std::string fill = std::string("OvertimeRowsFill/") + name + "/20000/iterations:1/manual_time";
        bench::goal("Overtime printout " + std::string(name) + ": table fill against raw SQLite", {fill, {}},
                    {std::string("OvertimeRowsFillRawSqlite/") + name + "/20000/iterations:1/manual_time", {}}, 1.5);
        bench::goal("Overtime printout " + std::string(name) + ": rows built against their fill",
                    {build + "/20000/iterations:1/manual_time", {}}, {fill, {}}, 1.0);
        // Linear: ten times the rows in at most ten times the time, with a fifth more for the noise.
        bench::goal("Overtime printout " + std::string(name) + ": rows built, 20,000 against 10 x 2,000",
                    {build + "/20000/iterations:1/manual_time", {}}, {build + "/2000/iterations:1/manual_time", {}},
                    12.0);
    }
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
BENCHMARK_CAPTURE(OvertimeRowsFillRawSqlite, Impegno, Printout::Impegno)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OvertimeRowsFillRawSqlite, Determinazione, Printout::Determinazione)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OvertimeRowsFillRawSqlite, Contributi, Printout::Contributi)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OvertimeRowsFillRawSqlite, Liquidazione, Printout::Liquidazione)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
