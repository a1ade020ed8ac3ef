#pragma once
// The report engine of the desktop. A run reads the report's definition from Stampe and the
// report tables' rows at once; then destination 0 opens a preview window, destination 1 prints to
// the default printer (without one, a PDF file in Stampe, and the person is told where).
#include "desktop/print_output.h"
#include "platform/report/report_engine.h"

#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <vector>

namespace desktop {

class ReportPreview;

class DesktopReportEngine : public report::ReportEngine {
public:
    using Notice = std::function<void(const QString&)>;
    using OutputChooser = std::function<PrintOutput(const std::filesystem::path& stampeDir, const QString& documentName)>;

    // `notice` tells the person something that is not an error (where a PDF went).
    explicit DesktopReportEngine(Notice notice, OutputChooser chooseOutput = defaultPrinterOrPdf);

    bool run() override;
    std::string lastError() const override { return lastError_; }

    // The preview windows still open, the latest last.
    std::vector<ReportPreview*> openPreviews() const;

private:
    Notice notice_;
    OutputChooser chooseOutput_;
    std::string lastError_;
    std::vector<QPointer<ReportPreview>> previews_;
};

}  // namespace desktop
