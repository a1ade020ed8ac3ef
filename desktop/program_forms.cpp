/*
 * Registers the placeholder form by class name, then makes it the main window.
 */
#include "desktop/program_forms.h"

#include "desktop/placeholder_form.h"

namespace desktop {

void registerProgramForms(ui::FormRegistry& registry) {
    registry.add<PlaceholderForm>("frmSegnaposto");
    registry.setMainForm("frmSegnaposto");
}

}  // namespace desktop
