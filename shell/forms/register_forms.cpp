/*
 * Enters the shell's three forms in the registry under their names and makes Form1 the main one.
 */
#include "shell/forms/register_forms.h"

#include "shell/forms/form1.h"
#include "shell/forms/frm_cancella.h"
#include "shell/forms/frm_splash.h"

namespace shell {

void registerShellForms(ui::FormRegistry& registry) {
    registry.add<Form1>("Form1");
    registry.add<frmSplash>("frmSplash");
    registry.add<frmCancella>("frmCancella");
    registry.setMainForm("Form1");
}

}  // namespace shell
