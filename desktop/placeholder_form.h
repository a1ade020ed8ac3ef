#pragma once
// Stands in for the main window while the program's own main window is not part of the build:
// the program's name and a way out.
#include "platform/ui/ui.h"

namespace desktop {

class PlaceholderForm : public ui::Form {
public:
    explicit PlaceholderForm(ui::Application& app);

    ui::Label lblNome{*this, "lblNome"};
    ui::Label lblDescrizione{*this, "lblDescrizione"};
    ui::CommandButton cmdEsci{*this, "cmdEsci"};
    ui::Menu mnuFile{*this, "mnuFile"};
    ui::Menu mnuEsci{*this, "mnuEsci", &mnuFile};
};

}  // namespace desktop
