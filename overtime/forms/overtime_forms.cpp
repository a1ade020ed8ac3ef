#include "overtime/forms/overtime_forms.h"

#include "overtime/forms/frm_comp_straord.h"

namespace overtime {

void registerOvertimeForms(ui::FormRegistry& registry) { registry.add<frmCompStraord>("frmCompStraord"); }

}  // namespace overtime
