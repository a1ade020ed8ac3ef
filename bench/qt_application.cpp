#include "bench/qt_application.h"

#include <QApplication>

namespace bench {

void ensureQtApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "borv_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

}  // namespace bench
