// A long report to PDF: 20,000 members of polling stations, about 480 pages, read from the report
// table, laid out once and drawn page by page, with a portrait definition of the bench's own. The
// engine alone: the clerk's "IMPEGNO" to PDF is judged in desktop_printouts_bench.cpp.
#include "bench/data_root.h"
#include "bench/goals.h"
#include "bench/pdf_baseline.h"
#include "bench/qt_application.h"
#include "desktop/desktop_report_engine.h"
#include "platform/db/binding.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class PdfBenchRoot : public bench::DataRoot {
public:
    explicit PdfBenchRoot(std::int64_t rows) {
        report::installShippedData(path());
        std::ofstream(path() / "Params" / "Ente.dat") << "FORLI'" << std::string(54, ' ');
        std::ofstream(path() / "Stampe" / "componenti.rpt")
            << "title: Componenti dei seggi\n"
               "heading: Comune di {institution} | Stampato il {print date}\n"
               "heading: Elezione {Tabella7.Elezione} del {Tabella7.Data}\n"
               "table: Tabella7\n"
               "group: SonoSeggio | Seggio n.\n"
               "column: CompoNum      | N.               | whole  | 6%\n"
               "column: Componente    | Cognome e nome   | text   | 27%\n"
               "column: Indirizzo     | Indirizzo        | text   | 20%\n"
               "column: Qualifica     | Qualifica        | text   | 12%\n"
               "column: CodiceFiscale | Codice\\nfiscale | text   | 22%\n"
               "column: onorario      | Onorario         | amount | 13%\n"
               "sum: onorario\n"
               "group total: Totale del seggio\n"
               "grand total: Totale generale\n";
        db::Binding data(db::reportDatabasePath(path() / "Stampe"), "Tabella7");
        db::WriteBatch batch(data->database());
        for (std::int64_t i = 0; i < rows; ++i) {
            data->addNew();
            data->setField("Elezione", std::string("Politiche"));
            data->setField("Data", std::string("05-06-22"));
            data->setField("SonoSeggio", i / 500 + 1);
            data->setField("CompoNum", i % 500 + 1);
            data->setField("Componente", "D'ANGELO MARIA " + std::to_string(i));
            data->setField("Indirizzo", std::string("VIA FORLÌ 3"));
            data->setField("Qualifica", std::string("Scrutatore"));
            data->setField("CodiceFiscale", std::string("DNGMRA80A41H501X"));
            data->setField("onorario", std::string("1.234,50"));
            data->update();
        }
    }
};

void ReportToPdf(benchmark::State& state) {
    bench::ensureQtApplication();
    PdfBenchRoot root(state.range(0));
    const QString pdf = QString::fromStdString((root.path() / "componenti.pdf").string());
    const auto printing = bench::pdfReportEngine(pdf, "componenti.rpt");
    desktop::DesktopReportEngine& engine = *printing;
    // One run first: by the time a clerk prints, the program's windows have loaded the fonts.
    if (!engine.run()) state.SkipWithError(engine.lastError().c_str());
    for (auto _ : state)
        if (!engine.run()) state.SkipWithError(engine.lastError().c_str());
    state.counters["pdf_kB"] = static_cast<double>(QFile(pdf).size()) / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::string why;
    if (const auto baseline = bench::deflateAndWriteMilliseconds(root.path() / "componenti.pdf", why))
        state.counters["deflate_and_write_ms"] = *baseline;
    else
        state.SkipWithError(why.c_str());
}

}  // namespace

// Judged on the median of five rounds.
BENCHMARK(ReportToPdf)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
// Against its own page content deflated and the file written (pdf_baseline.h), in the same run.
const bool goals = bench::goal("Station members to PDF, 20,000 rows (library call)",
                               {"ReportToPdf/20000/iterations:3/repeats:5", {}},
                               {"ReportToPdf/20000/iterations:3/repeats:5", "deflate_and_write_ms"}, 1.2);
