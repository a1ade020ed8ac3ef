// The overtime printouts of an election of 20,000 employees from the clerk's click, with the
// desktop's real windows (drawn offscreen): "IMPEGNO" (the spending commitment, the report
// definition that comes with the program) from the click on its button to the preview's first page
// drawn, and from the click on the preview's "Salva PDF..." to the file written, the file dialog
// answered at once. The preview's memory is in each row's peak resident size. The preview is judged
// against raw SQLite inserting the same rows (printout_rows_bench.cpp), the PDF against deflating
// its own page content and writing the file (pdf_baseline.h), both in the same run.
#include "bench/desktop_election.h"
#include "bench/first_round.h"
#include "bench/goals.h"
#include "bench/pdf_baseline.h"
#include "desktop/report_preview.h"
#include "desktop/report_preview_pages.h"
#include "printouts/forms/frm_tutte_stampe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using bench::DesktopElection;
using printouts::frmTutteStampe;

constexpr int kRounds = 5;

// The printouts form with the election searched.
void electionSearched(DesktopElection& e, frmTutteStampe& form) {
    form.show();
    e.pickItem(form.Combo1, bench::kElectionType);
    e.pickItem(form.Combo4, bench::kElectionDate);
    e.check(e.user().click(form.cmdAnteprima), "Ricerca");
    if (!form.cmdImpegno.enabled()) e.fail("no overtime printouts for the election");
}

desktop::ReportPreview* latestPreview(DesktopElection& e) {
    const auto previews = e.program().reportEngine().openPreviews();
    if (previews.empty()) {
        e.fail("no preview opened");
        return nullptr;
    }
    return previews.back();
}

void closePreviews(DesktopElection& e) {
    for (desktop::ReportPreview* preview : e.program().reportEngine().openPreviews()) preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DesktopCommitmentPreview(benchmark::State& state) {
    DesktopElection election(state.range(0));
    // A form closed is unloaded: each round has its own.
    const auto form = [&]() -> frmTutteStampe& { return election.form<frmTutteStampe>(); };
    bench::timeRounds(
        state, bench::clickRowName("DesktopCommitmentPreview/" + std::to_string(state.range(0))), election, kRounds,
        [&] { electionSearched(election, form()); },
        [&] {
            election.check(election.user().click(form().cmdImpegno), "Impegno");
            DesktopElection::settle();
            if (desktop::ReportPreview* preview = latestPreview(election))
                if (preview->view().viewport()->grab().toImage().isNull()) election.fail("the first page was not drawn");
        },
        [&] {
            closePreviews(election);
            election.close(form());
        });
}

void DesktopCommitmentPdf(benchmark::State& state) {
    DesktopElection election(state.range(0));
    const auto form = [&]() -> frmTutteStampe& { return election.form<frmTutteStampe>(); };
    const std::filesystem::path pdf = election.root() / "impegno.pdf";
    QPushButton* save = nullptr;
    std::vector<double> baselines;
    bench::timeRounds(
        state, bench::clickRowName("DesktopCommitmentPdf/" + std::to_string(state.range(0))), election, kRounds,
        [&] {
            electionSearched(election, form());
            election.check(election.user().click(form().cmdImpegno), "Impegno");
            DesktopElection::settle();
            save = nullptr;
            if (desktop::ReportPreview* preview = latestPreview(election))
                for (QPushButton* button : preview->findChildren<QPushButton*>())
                    if (button->text() == QStringLiteral("Salva PDF...")) save = button;
            if (!save) election.fail("no \"Salva PDF...\" in the preview");
        },
        [&] {
            if (!save) return;
            election.expectFileDialog(pdf);
            save->click();
            if (!std::filesystem::exists(pdf) || std::filesystem::file_size(pdf) == 0) election.fail("no PDF written");
        },
        [&] {
            std::string why;
            if (!bench::firstRoundRoot() && std::filesystem::exists(pdf)) {
                if (const auto baseline = bench::deflateAndWriteMilliseconds(pdf, why)) baselines.push_back(*baseline);
                else election.fail(why);
            }
            std::filesystem::remove(pdf);
            closePreviews(election);
            election.close(form());
        });
    if (!baselines.empty()) state.counters[bench::kDeflateAndWriteCounter] = bench::medianOf(baselines);
}

const bool goals = [] {
    bench::clickGoal("Preview of a 20,000-row overtime printout, click to first page",
                     bench::clickRowName("DesktopCommitmentPreview/20000"),
                     {"OvertimeRowsFillRawSqlite/Impegno/20000/iterations:1/manual_time", {}}, 1.5);
    const std::string pdf = bench::clickRowName("DesktopCommitmentPdf/20000");
    bench::clickGoal("\"IMPEGNO\" to PDF, 20,000 rows, from the preview's \"Salva PDF...\" to the file", pdf,
                     {pdf, bench::kDeflateAndWriteCounter}, bench::kPdfFactor);
    return true;
}();

}  // namespace

BENCHMARK(DesktopCommitmentPreview)->Arg(20000)->Apply(bench::clickRow);
BENCHMARK(DesktopCommitmentPdf)->Arg(20000)->Apply(bench::clickRow);
