/*
 * Loads a report's rows, lays them out as pages and sends them to a preview window, straight to a
 * printer, or into a shared paper document. That document, paper_, is opened by the first run that
 * needs it, extended by later ones and closed by finishPaper() from a zero-delay timer, so it
 * gathers what is printed before control returns to the event loop. Split runs to paper use the
 * same document even when gathering is off, and then close it themselves. A run that fails returns
 * false with the reason in lastError_.
 */
#include "desktop/desktop_report_engine.h"

#include "core/name_file.h"
#include "core/file_numbers.h"
#include "core/paths.h"
#include "desktop/qt_values.h"
#include "desktop/report_page_painter.h"
#include "desktop/report_pdf.h"
#include "desktop/report_preview.h"
#include "platform/report/report_content.h"
#include "platform/report/run_progress.h"

#include <QDate>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace desktop {

namespace {

// The fields of the heading that come from the run: the institution of "Ente.dat" (none while the
// file is missing or empty) and today's date.
report::RunFields currentRunFields() {
    report::RunFields run;
    const QDate today = QDate::currentDate();
    run.printDate = {today.year(), today.month(), today.day()};
    // A name that cannot be read leaves the heading without it; the report still prints.
    if (auto name = core::storedInstitutionName()) run.institution = std::move(*name);
    return run;
}

}  // namespace

struct DesktopReportEngine::PaperDocument {
    // First, so that it goes once the document has ended; only while Qt's own writer draws it.
    std::optional<PageBuffersKept> kept;
    // Members are destroyed in reverse order, so the painter goes before the printer it draws on.
    PrintOutput output;
    QPainter painter;
    // A document whose printer writes a PDF file is written straight into the file instead.
    std::unique_ptr<ReportPdf> pdf;
};

DesktopReportEngine::DesktopReportEngine(Notice notice, OutputChooser chooseOutput)
    : notice_(std::move(notice)), chooseOutput_(std::move(chooseOutput)) {
    setProgress(&progressDialog_);
}

DesktopReportEngine::~DesktopReportEngine() {
    // What was gathered is written out; the person who would be told is gone.
    notice_ = {};
    finishPaper();
}

bool DesktopReportEngine::run() {
    lastError_.clear();
    const auto root = core::dataRoot();
    const auto stampe = core::resolveName(root, "Stampe");
    const Split split = takeSplit();
    if (!split.field.empty()) return runSplit(root, stampe, split);
    std::shared_ptr<const ReportPagePainter> pages;
    QString title;
    try {
        report::ReportContent content = report::loadReportContent(root, reportFileName(), currentRunFields());
        title = toQString(windowTitle().empty() ? content.title : windowTitle());
        pages = std::make_shared<const ReportPagePainter>(std::move(content));
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return false;
    }

    if (destination() == report::Destination::Window) {
        openPreview(pages, title, stampe);
        return true;
    }
    if (gather_) return printGathered(pages, stampe, title);
    PrintOutput output = chooseOutput_(stampe, title);
    pages->preparePrinter(*output.printer);
    if (!pages->draw(*output.printer)) {
        lastError_ = "Impossibile stampare il report " + reportFileName();
        return false;
    }
    if (!output.pdfFile.isEmpty() && notice_) notice_(savedAsPdfMessage(output.pdfFile));
    return true;
}

void DesktopReportEngine::openPreview(std::shared_ptr<const ReportPagePainter> pages, const QString& title,
                                      const std::filesystem::path& stampe) {
    auto* preview = new ReportPreview(std::move(pages), title, stampe);
    preview->show();
    // A preview that has been destroyed leaves a null QPointer; such entries are dropped here so
    // that the list does not grow with every preview opened.
    std::erase_if(previews_, [](const QPointer<ReportPreview>& p) { return p.isNull(); });
    previews_.emplace_back(preview);
}

bool DesktopReportEngine::runSplit(const std::filesystem::path& root, const std::filesystem::path& stampe, const Split& split) {
    std::vector<report::ReportContent> contents;
    try {
        contents = report::loadSplitReportContents(root, reportFileName(), currentRunFields(), {split.table, split.field});
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return false;
    }
    if (contents.empty()) return true;
    const QString title = toQString(windowTitle().empty() ? contents.front().title : windowTitle());
    report::RunProgress* const shown = progress();
    if (shown) shown->begin(split.steps, static_cast<int>(contents.size()));
    bool printed = true;
    bool cancelled = false;
    // The progress dialog can let events through, and with them the timer that printGathered()
    // queued; this flag keeps it from closing the document between two reports.
    splitting_ = true;
    for (std::size_t i = 0; i < contents.size() && printed; ++i) {
        auto pages = std::make_shared<const ReportPagePainter>(std::move(contents[i]));
        if (destination() == report::Destination::Window) openPreview(std::move(pages), title, stampe);
        else printed = printGathered(pages, stampe, title);
        // The count passed is of reports finished: for three reports it is 1, 2, 3. A failed
        // report skips the call, so a failure is not taken for a cancellation.
        if (printed && shown && !shown->advance(static_cast<int>(i + 1))) cancelled = true;
        if (cancelled) break;
    }
    splitting_ = false;
    if (shown) shown->end();
    // A timer that fired during the loop did nothing, so a gathered document needs a new one here.
    // Cancelling leaves printed true, so run() reports no error.
    if (cancelled) abandonPaper();
    else if (!gather_) finishPaper();
    else if (paper_) finishOnceIdle();
    return printed;
}

void DesktopReportEngine::finishOnceIdle() {
    // A split run lets the progress dialog answer between its reports; its document ends with it.
    QTimer::singleShot(0, &finishContext_, [this] {
        if (!splitting_) finishPaper();
    });
}

void DesktopReportEngine::abandonPaper() {
    if (!paper_) return;
    const std::unique_ptr<PaperDocument> paper = std::move(paper_);
    if (paper->pdf) {
        // The name is read while the printer is at hand, and the writer is destroyed before its
        // file is removed.
        const QString file = paper->output.printer->outputFileName();
        paper->pdf.reset();
        QFile::remove(file);
        return;
    }
    paper->output.printer->abort();
    paper->painter.end();
    if (!paper->output.pdfFile.isEmpty()) QFile::remove(paper->output.pdfFile);
}

// Adds one report to paper_, opening the document on first use. A PDF printer only supplies the
// file and document names here, since ReportPdf writes the file; any other printer is drawn on
// through the document's painter. The timer is queued once, when the document opens.
bool DesktopReportEngine::printGathered(const std::shared_ptr<const ReportPagePainter>& painter,
                                        const std::filesystem::path& stampe, const QString& title) {
    const ReportPagePainter& pages = *painter;
    if (!paper_) {
        paper_ = std::make_unique<PaperDocument>();
        paper_->output = chooseOutput_(stampe, title);
        QPrinter& printer = *paper_->output.printer;
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            paper_->pdf = std::make_unique<ReportPdf>(printer.outputFileName(),
                                                      printer.docName().isEmpty() ? title : printer.docName());
            // A document that did not open is dropped, so that the next run chooses its output
            // afresh.
            if (!paper_->pdf->isOpen()) {
                paper_.reset();
                lastError_ = "Impossibile stampare il report " + reportFileName();
                return false;
            }
            finishOnceIdle();
        }
    }
    if (paper_->pdf) {
        ReportPagePainter::writeTo(painter, *paper_->pdf);
        return true;
    }
    // An inactive painter means the document is new: the printer has to be prepared before begin()
    // for the first page to have the right layout.
    if (!paper_->painter.isActive()) {
        pages.preparePrinter(*paper_->output.printer);
        paper_->kept.emplace();
        if (!paper_->painter.begin(paper_->output.printer.get())) {
            paper_.reset();
            lastError_ = "Impossibile stampare il report " + reportFileName();
            return false;
        }
        finishOnceIdle();
    } else {
        // Each run starts on a page of its own, in its own orientation.
        pages.preparePrinter(*paper_->output.printer);
        // Qt applies a layout changed while painting from the next newPage(), so the preparation
        // has to come before this call.
        paper_->output.printer->newPage();
    }
    if (!pages.drawOn(paper_->painter, *paper_->output.printer)) {
        lastError_ = "Impossibile stampare il report " + reportFileName();
        return false;
    }
    return true;
}

void DesktopReportEngine::finishPaper() {
    if (!paper_) return;
    // paper_ is emptied first: notice_ may show a dialog that lets events run, and a run started
    // from there must open a new document, not add to one already ended.
    const std::unique_ptr<PaperDocument> paper = std::move(paper_);
    bool printed = true;
    if (paper->pdf)
        printed = paper->pdf->finish();
    else
        paper->painter.end();
    printed = printed && paper->output.printer->printerState() != QPrinter::Error;
    // The document is whole: what it took goes back, the threads that drew its pages included.
    giveBackFreeMemory();
    if (!notice_) return;
    if (!printed) notice_(QStringLiteral("Impossibile stampare il documento"));
    else if (!paper->output.pdfFile.isEmpty()) notice_(savedAsPdfMessage(paper->output.pdfFile));
}

// A preview can be closed and not yet destroyed, so visibility is checked as well as the pointer.
std::vector<ReportPreview*> DesktopReportEngine::openPreviews() const {
    std::vector<ReportPreview*> open;
    for (const auto& p : previews_)
        if (p && p->isVisible()) open.push_back(p.data());
    return open;
}

}  // namespace desktop
