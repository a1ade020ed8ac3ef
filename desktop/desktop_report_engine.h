#pragma once
// The report engine of the desktop. A run reads the report's definition from Stampe and the
// report tables' rows at once; then destination 0 opens a preview window, destination 1 prints to
// the default printer (without one, a PDF file in Stampe, and the person is told where).
// With runs to paper gathered, every run to paper of one action of the person goes into one
// document, each run from a new page, and the document ends, with at most one notice, once the
// action is over. A split run (the lists of
// all the polling stations) reads its rows once and makes one document of its reports, showing
// the progress and stopping, with nothing printed, when the person cancels.
#include "desktop/print_output.h"
#include "desktop/report_progress_dialog.h"
#include "platform/report/report_engine.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace desktop {

class ReportPagePainter;
class ReportPreview;

class DesktopReportEngine : public report::ReportEngine {
public:
    using Notice = std::function<void(const QString&)>;
    using OutputChooser = std::function<PrintOutput(const std::filesystem::path& stampeDir, const QString& documentName)>;

    // `notice` tells the person something that is not an error (where a PDF went).
    explicit DesktopReportEngine(Notice notice, OutputChooser chooseOutput = defaultPrinterOrPdf);
    ~DesktopReportEngine() override;

    // The program's windows gather; a run on its own (a test, a benchmark) prints at once.
    void gatherRunsToPaper(bool gather) { gather_ = gather; }
    // Ends the document being gathered, telling the person where it went; the event loop does it
    // once the action that printed is over.
    void finishPaper();

    bool run() override;
    std::string lastError() const override { return lastError_; }

    // The preview windows still open, the latest last.
    std::vector<ReportPreview*> openPreviews() const;

private:
    struct PaperDocument;
    void openPreview(std::shared_ptr<const ReportPagePainter> pages, const QString& title, const std::filesystem::path& stampe);
    // A split run: every report laid out and printed into one document, the progress told of each;
    // cancelled, nothing is printed and nobody is told.
    bool runSplit(const std::filesystem::path& root, const std::filesystem::path& stampe, const Split& split);
    void abandonPaper();
    // Ends the gathered document once the person's action is over.
    void finishOnceIdle();
    bool printGathered(const std::shared_ptr<const ReportPagePainter>& pages, const std::filesystem::path& stampe,
                       const QString& title);

    Notice notice_;
    OutputChooser chooseOutput_;
    std::string lastError_;
    std::vector<QPointer<ReportPreview>> previews_;
    bool gather_ = false;
    std::unique_ptr<PaperDocument> paper_;
    ReportProgressDialog progressDialog_;   // the progress shown unless another is set
    bool splitting_ = false;   // a split run is printing its reports
    QObject finishContext_;   // the pending end of the document goes with the engine
};

}  // namespace desktop
