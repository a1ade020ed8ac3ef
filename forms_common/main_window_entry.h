#pragma once
// What the main window publishes for the other forms. The forms of the groups reach the main
// window by name through the program's registry and read it through this entry, never its labels.
#include "platform/ui/application.h"

#include <string>

namespace forms_common {

class MainWindowEntry {
public:
    // The report database the main window bound when it loaded.
    virtual std::string reportDatabase() const = 0;

protected:
    ~MainWindowEntry() = default;
};

// The report database the loaded main window published; empty when it is not loaded.
std::string publishedReportDatabase(ui::Application& app);

}  // namespace forms_common
