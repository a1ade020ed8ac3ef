/*
 * Adds the printouts form to the given registry as "frmTutteStampe".
 */
#include "printouts/forms/printouts_forms.h"

#include "printouts/forms/frm_tutte_stampe.h"

namespace printouts {

void registerPrintoutsForms(ui::FormRegistry& registry) { registry.add<frmTutteStampe>("frmTutteStampe"); }

}  // namespace printouts
