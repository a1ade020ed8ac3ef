// A printout that adds thousands of rows: the record-set fill against raw SQLite inserting the
// same rows in one transaction, measured side by side; the removal of the printout's rows in one
// statement; and the whole add, report run and removal.
#include "bench/data_root.h"
#include "bench/goals.h"
#include "platform/db/binding.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"
#include "testing/capturing_report_engine.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A data root with the shipped data and one small report over three of the columns that the fill
// writes. An ofstream creates no directories, so "Stampe" must exist before the report is written.
// The stream is a temporary, closed at the end of its statement, so the report is complete on disk
// once the constructor returns.
class BenchRoot : public bench::DataRoot {
public:
    BenchRoot() {
        report::installShippedData(path());
        std::ofstream(path() / "Stampe" / "componenti.rpt") << "title: Componenti\n"
                                                               "table: Tabella7\n"
                                                               "column: SonoSeggio | Seggio | #####\n"
                                                               "column: Componente | Componente | text\n"
                                                               "column: onorario | Onorario | text\n";
    }
    std::filesystem::path database() const { return db::reportDatabasePath(path() / "Stampe"); }
};

// One member row, as the printout of the polling-station members writes it.
struct MemberRow {
    std::string componente, indirizzo;
    std::int64_t sonoSeggio, compoNum;
};

// Depends on `i` alone, so both fills insert the same rows. Stations hold 500 members, both
// numbers counting from 1: i = 499 gives station 1, member 500; i = 500 gives station 2, member 1;
// i = 19999 gives station 40, member 500. The 49 blanks bring the 11 characters of the address to
// 60.
MemberRow memberRow(std::int64_t i) {
    return {"D'ANGELO MARIA " + std::to_string(i), std::string("VIA FORLÌ 3") + std::string(49, ' '), i / 500 + 1,
            i % 500 + 1};
}

// The rows the fill added, for their removal.
struct AddedRows {
    // Both ends are included in what deleteRows is asked to remove.
    std::int64_t first = 0, last = 0;
};

AddedRows fillTabella7(db::RecordSet& rows, std::int64_t count) {
    AddedRows added;
    // Lives until the function returns, so one batch spans every row of the loop.
    db::WriteBatch batch(rows.database());
    for (std::int64_t i = 0; i < count; ++i) {
        MemberRow row = memberRow(i);
        rows.addNew();
        rows.setField("Elezione", std::string("Politiche     "));
        rows.setField("Data", std::string("05-06-22"));
        rows.setField("Seggio", std::int64_t{40});
        rows.setField("SonoSeggio", row.sonoSeggio);
        rows.setField("CompoNum", row.compoNum);
        // The row is built afresh in each round, so its texts can be moved out rather than copied.
        rows.setField("Componente", std::move(row.componente));
        rows.setField("Indirizzo", std::move(row.indirizzo));
        rows.setField("Qualifica", std::string("Scrutatore"));
        rows.setField("Partecipazione", std::string("SI"));
        rows.setField("CodiceFiscale", std::string("DNGMRA80A41H501X"));
        rows.setField("onorario", std::string("1.234,50"));
        rows.update();
        // The first row's number can be read only once its update() has run.
        if (i == 0) added.first = rows.lastAddedRow();
    }
    added.last = rows.lastAddedRow();
    return added;
}

void removeAdded(db::RecordSet& rows, const AddedRows& added) {
    db::WriteBatch batch(rows.database());
    rows.deleteRows(added.first, added.last);
}

// The same rows through SQLite's own interface: one prepared insert, bound and stepped per row.
void fillTabella7Raw(sqlite3* connection, std::int64_t count) {
    // Without an open transaction SQLite would commit each insert by itself, and the time would be
    // that of 20,000 commits.
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // The -1 makes SQLite read the statement up to its terminating null. Parameters count from 1,
    // so the indexes bound below match ?1 to ?11.
    sqlite3_prepare_v2(connection,
                       "INSERT INTO Tabella7 (Elezione, Data, Seggio, SonoSeggio, CompoNum, Componente, Indirizzo, "
                       "Qualifica, Partecipazione, CodiceFiscale, onorario) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                       "?9, ?10, ?11)",
                       -1, &insert, nullptr);
    const auto text = [&](int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy. The literals passed below become
        // temporary strings that are gone before sqlite3_step reads the values.
        sqlite3_bind_text(insert, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    };
    for (std::int64_t i = 0; i < count; ++i) {
        const MemberRow row = memberRow(i);
        text(1, "Politiche     ");
        text(2, "05-06-22");
        sqlite3_bind_int64(insert, 3, 40);
        sqlite3_bind_int64(insert, 4, row.sonoSeggio);
        sqlite3_bind_int64(insert, 5, row.compoNum);
        text(6, row.componente);
        text(7, row.indirizzo);
        text(8, "Scrutatore");
        text(9, "SI");
        text(10, "DNGMRA80A41H501X");
        text(11, "1.234,50");
        sqlite3_step(insert);
        // A stepped statement must be reset before it can be bound again. Reset keeps the old
        // bindings, but each round binds all eleven anew.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
}

void Tabella7FillRawSqlite(benchmark::State& state) {
    BenchRoot root;
    db::Binding data(root.database(), "Tabella7");
    data.recordset();  // the same file, set up and open, as the record-set fill finds it
    sqlite3* connection = nullptr;
    sqlite3_open(root.database().c_str(), &connection);
    // This setting belongs to the connection and is not stored in the file, so it has to be made
    // on the one opened here.
    sqlite3_exec(connection, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        fillTabella7Raw(connection, state.range(0));
        // Emptying the table stays out of the measured time, and the next round again fills an
        // empty table.
        state.PauseTiming();
        sqlite3_exec(connection, "DELETE FROM Tabella7", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_close(connection);
    // Turns the time into rows per second: rounds times rows per round.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Tabella7FillRecordSet(benchmark::State& state) {
    BenchRoot root;
    db::Binding data(root.database(), "Tabella7");
    for (auto _ : state) {
        const AddedRows added = fillTabella7(data.recordset(), state.range(0));
        // Only the fill is timed; its rows are taken out with the clock stopped, so the table does
        // not grow from round to round.
        state.PauseTiming();
        removeAdded(data.recordset(), added);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The mirror of Tabella7FillRecordSet: here the fill runs with the clock stopped and the removal
// is timed.
void Tabella7Remove(benchmark::State& state) {
    BenchRoot root;
    db::Binding data(root.database(), "Tabella7");
    for (auto _ : state) {
        state.PauseTiming();
        const AddedRows added = fillTabella7(data.recordset(), state.range(0));
        state.ResumeTiming();
        removeAdded(data.recordset(), added);
    }
    // A removal that missed rows would make the time meaningless, so the benchmark then reports an
    // error instead.
    if (data->rowCount() != 0) state.SkipWithError("rows left behind");
}

void Tabella7AddRunRemove(benchmark::State& state) {
    BenchRoot root;
    db::Binding data(root.database(), "Tabella7");
    for (auto _ : state) {
        // Made anew inside the timed loop, so setting up the engine counts as part of each
        // printout.
        harness::CapturingReportEngine engine(root.path());
        // The fill's batch has ended by the time this returns, before the engine runs the report.
        const AddedRows added = fillTabella7(data.recordset(), state.range(0));
        engine.setReportFileName("componenti.rpt");
        if (!engine.run()) state.SkipWithError(engine.lastError().c_str());
        removeAdded(data.recordset(), added);
        if (data->rowCount() != 0) state.SkipWithError("rows left behind");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Initialising this constant is what makes the call, before main starts. The benchmark names must
// match those the library builds from the function, its argument and its repetitions: changing
// Arg(20000) or Repetitions(5) below means changing them here too.
const bool goals = bench::goal("Station members' table fill against raw SQLite (library call)",
                               {"Tabella7FillRecordSet/20000/repeats:5", {}}, {"Tabella7FillRawSqlite/20000/repeats:5", {}},
                               1.5);

}  // namespace

// The fill and its baseline judged on the median of five rounds: the disk's mood varies.
BENCHMARK(Tabella7FillRawSqlite)->Arg(20000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(Tabella7FillRecordSet)->Arg(20000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(Tabella7Remove)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(Tabella7AddRunRemove)->Arg(20000)->Unit(benchmark::kMillisecond);
