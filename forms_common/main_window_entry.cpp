/*
 * Looks up Form1 at each call, so a window loaded later is found.
 */
#include "forms_common/main_window_entry.h"

namespace forms_common {

std::string publishedReportDatabase(ui::Application& app) {
    if (const auto main = app.loadedEntry<const MainWindowEntry>("Form1")) return main->reportDatabase();
    return {};
}

}  // namespace forms_common
