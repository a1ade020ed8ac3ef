#pragma once
// The application object that the desktop's windows, fonts and printers need; the benchmarks run
// without a display, on the offscreen platform unless one is named.
#include "desktop/desktop_report_engine.h"

#include <QString>

#include <memory>
#include <string>

namespace bench {

void ensureQtApplication();

// The desktop's report engine printing `reportFile` into the PDF file `pdf`.
std::unique_ptr<desktop::DesktopReportEngine> pdfReportEngine(const QString& pdf, const std::string& reportFile);

}  // namespace bench
