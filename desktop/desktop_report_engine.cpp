#include "desktop/desktop_report_engine.h"

#include "core/paths.h"
#include "desktop/qt_values.h"
#include "desktop/report_content.h"
#include "desktop/report_document.h"
#include "desktop/report_preview.h"

#include <QPrinter>
#include <QTextDocument>

#include <stdexcept>

namespace desktop {

DesktopReportEngine::DesktopReportEngine(Notice notice, OutputChooser chooseOutput)
    : notice_(std::move(notice)), chooseOutput_(std::move(chooseOutput)) {}

bool DesktopReportEngine::run() {
    lastError_.clear();
    const auto root = core::dataRoot();
    const auto stampe = core::resolveName(root, "Stampe");
    ReportContent content;
    try {
        content = loadReportContent(root, reportFileName());
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return false;
    }
    const QString title = toQString(windowTitle().empty() ? content.title : windowTitle());
    auto document = reportDocument(content);

    if (destination() == report::Destination::Window) {
        auto* preview = new ReportPreview(std::move(document), title, stampe);
        preview->show();
        std::erase_if(previews_, [](const QPointer<ReportPreview>& p) { return p.isNull(); });
        previews_.emplace_back(preview);
        return true;
    }
    PrintOutput output = chooseOutput_(stampe, title);
    document->print(output.printer.get());
    if (output.printer->printerState() == QPrinter::Error) {
        lastError_ = "Impossibile stampare il report " + reportFileName();
        return false;
    }
    if (!output.pdfFile.isEmpty() && notice_) notice_(savedAsPdfMessage(output.pdfFile));
    return true;
}

std::vector<ReportPreview*> DesktopReportEngine::openPreviews() const {
    std::vector<ReportPreview*> open;
    for (const auto& p : previews_)
        if (p) open.push_back(p.data());
    return open;
}

}  // namespace desktop
