// The spending commitment ("impstr.rpt", landscape, 13 columns, the definition that comes with
// the program) of 20,000 employees, read from the report tables as the printout fills them: to a
// PDF file, and to the preview window until its first page is drawn, with what the process holds
// in memory while the preview is open and once it is closed. Each time is the median of five runs.
// The engine alone, from tables filled beforehand: the clerk's click is judged in
// desktop_printouts_bench.cpp.
#include "bench/data_root.h"
#include "bench/goals.h"
#include "bench/qt_application.h"
#include "bench/large_election.h"
#include "bench/resident_memory.h"
#include "desktop/desktop_report_engine.h"
#include "desktop/report_preview.h"
#include "desktop/report_preview_pages.h"
#include "forms_common/printout_run.h"
#include "platform/db/record_set.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRepetitions = 5;

using bench::residentMegabytes;

// A data root whose report tables hold the commitment's rows, as the printouts form adds them.
class CommitmentRoot : public bench::DataRoot {
public:
    explicit CommitmentRoot(std::int64_t employees) {
        report::installShippedData(path());
        const auto database = db::Database::open(db::reportDatabasePath(path() / "Stampe"));
        std::vector<printout::ReportRow> rows;
        for (const printouts::EmployeeOvertime& e : bench::paidEmployees(employees))
            rows.push_back(printouts::commitmentRow(e));
        db::RecordSet tabella3(database, "Tabella3"), tabella4(database, "Tabella4"), tabella5(database, "Tabella5"),
            tabella10(database, "Tabella10");
        // Added outside a printout run: they stay for every run of the benchmark.
        db::WriteBatch batch(*database);
        const auto add = [](db::RecordSet& table, const printout::ReportRow& row) {
            table.addNew();
            for (const auto& [field, value] : row) table.setField(field, value);
            table.update();
        };
        for (const printout::ReportRow& row : rows) add(tabella3, row);
        add(tabella4, printouts::controlTotalsRow({}, false, false));
        add(tabella5, {{"Comune", std::string("FORLI'")}, {"Elezione", std::string("Politiche")},
                       {"Data", std::string("05-06-22")}, {"Databall", std::string("")}});
        add(tabella10, {{"ContrPrev", core::Currency::fromRaw(238000)}, {"IrapEnte", core::Currency::fromRaw(85000)},
                        {"ContrDip", core::Currency::fromRaw(88000)}, {"foncred", core::Currency::fromRaw(3500)}});
    }
};

void CommitmentToPdf(benchmark::State& state) {
    bench::ensureQtApplication();
    CommitmentRoot root(state.range(0));
    const QString pdf = QString::fromStdString((root.path() / "impstr.pdf").string());
    const auto printing = bench::pdfReportEngine(pdf, "impstr.rpt");
    desktop::DesktopReportEngine& engine = *printing;
    // One run first: by the time a clerk prints, the program's windows have loaded the fonts.
    if (!engine.run()) state.SkipWithError(engine.lastError().c_str());
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < kRepetitions; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (!engine.run()) state.SkipWithError(engine.lastError().c_str());
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(bench::medianOf(times));
    }
    state.counters["pdf_kB"] = static_cast<double>(QFile(pdf).size()) / 1024;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// From the run to the preview's first page drawn on the screen.
void CommitmentPreviewFirstPage(benchmark::State& state) {
    bench::ensureQtApplication();
    CommitmentRoot root(state.range(0));
    desktop::DesktopReportEngine engine({});
    engine.setReportFileName("impstr.rpt");
    engine.setWindowTitle("IMPEGNO DI SPESA");
    engine.setDestination(report::Destination::Window);
    const double before = residentMegabytes();
    double open = 0, closed = 0;
    int pages = 0;
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < kRepetitions; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (!engine.run()) state.SkipWithError(engine.lastError().c_str());
            desktop::ReportPreview* preview = engine.openPreviews().back();
            QCoreApplication::processEvents();
            const QImage firstPage = preview->view().viewport()->grab().toImage();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (firstPage.isNull()) state.SkipWithError("the first page was not drawn");
            // Page through as a person would, then close.
            preview->view().setCurrentPage(preview->pageCount() / 2);
            preview->view().viewport()->grab();
            pages = preview->pageCount();
            open = std::max(open, residentMegabytes());
            preview->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            closed = residentMegabytes();
        }
        state.SetIterationTime(bench::medianOf(times));
    }
    state.counters["pages"] = pages;
    state.counters["rss_before_MB"] = before;
    state.counters["rss_open_MB"] = open;
    state.counters["rss_closed_MB"] = closed;
}


}  // namespace

BENCHMARK(CommitmentToPdf)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CommitmentPreviewFirstPage)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
