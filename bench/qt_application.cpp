/*
 * Creates the Qt application on first need and makes report engines that print to a PDF. The
 * engine factory calls the setup itself, so its callers need no order of their own.
 */
#include "bench/qt_application.h"

#include <QApplication>

namespace bench {

void ensureQtApplication() {
    if (QCoreApplication::instance()) return;
    // Must come before the application is built, which reads the platform name at construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps a reference to argc and uses argv for as long as it lives.
    static int argc = 1;
    static char name[] = "borv_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

std::unique_ptr<desktop::DesktopReportEngine> pdfReportEngine(const QString& pdf, const std::string& reportFile) {
    ensureQtApplication();
    auto engine = std::make_unique<desktop::DesktopReportEngine>(
        desktop::DesktopReportEngine::Notice{},
        [pdf](const std::filesystem::path&, const QString&) { return desktop::PrintOutput{desktop::pdfPrinter(pdf), {}}; });
    engine->setReportFileName(reportFile);
    engine->setDestination(report::Destination::Printer);
    return engine;
}

}  // namespace bench
