/*
 * Adds the pay parameters form to the registry under its name.
 */
#include "parameters/forms/parameters_forms.h"

#include "parameters/forms/frm_parametri.h"

namespace parameters {

void registerParametersForms(ui::FormRegistry& registry) { registry.add<frmParametri>("frmParametri"); }

}  // namespace parameters
