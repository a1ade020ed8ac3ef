// A printout that adds thousands of rows: its fill and its removal each go in one write batch,
// so that the cost is the rows' own and not one disk sync per row.
#include "platform/db/binding.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"
#include "testing/capturing_report_engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class BenchRoot {
public:
    BenchRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "borv-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        report::installShippedData(path_);
        std::ofstream(path_ / "Stampe" / "componenti.rpt") << "title: Componenti\n"
                                                              "table: Tabella7\n"
                                                              "column: SonoSeggio | Seggio | #####\n"
                                                              "column: Componente | Componente | text\n"
                                                              "column: onorario | Onorario | text\n";
    }
    ~BenchRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void fillTabella7(db::RecordSet& rows, std::int64_t count) {
    db::WriteBatch batch(rows.database());
    for (std::int64_t i = 0; i < count; ++i) {
        rows.addNew();
        rows.setField("Elezione", std::string("Politiche     "));
        rows.setField("Data", std::string("05-06-22"));
        rows.setField("Seggio", std::int64_t{40});
        rows.setField("SonoSeggio", i / 500 + 1);
        rows.setField("CompoNum", i % 500 + 1);
        rows.setField("Componente", "D'ANGELO MARIA " + std::to_string(i));
        rows.setField("Indirizzo", std::string("VIA FORLÌ 3") + std::string(49, ' '));
        rows.setField("Qualifica", std::string("Scrutatore"));
        rows.setField("Partecipazione", std::string("SI"));
        rows.setField("CodiceFiscale", std::string("DNGMRA80A41H501X"));
        rows.setField("onorario", std::string("1.234,50"));
        rows.update();
    }
}

void removeByCount(db::RecordSet& rows) {
    db::WriteBatch batch(rows.database());
    rows.moveFirst();
    const std::int64_t count = rows.rowCount();
    for (std::int64_t i = 0; i < count && !rows.isPastLast(); ++i) {
        rows.deleteCurrent();
        rows.moveNext();
    }
}

void Tabella7AddRunRemove(benchmark::State& state) {
    BenchRoot root;
    db::Binding data(db::reportDatabasePath(root.path() / "Stampe"), "Tabella7");
    for (auto _ : state) {
        harness::CapturingReportEngine engine(root.path());
        fillTabella7(data.recordset(), state.range(0));
        engine.setReportFileName("componenti.rpt");
        if (!engine.run()) state.SkipWithError(engine.lastError().c_str());
        removeByCount(data.recordset());
        if (data->rowCount() != 0) state.SkipWithError("rows left behind");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(Tabella7AddRunRemove)->Arg(20000)->Unit(benchmark::kMillisecond);
