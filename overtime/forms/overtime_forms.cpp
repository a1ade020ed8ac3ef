#include "overtime/forms/overtime_forms.h"

#include "overtime/forms/frm_comp_straord.h"
#include "overtime/forms/frm_elimina.h"
#include "overtime/forms/frm_mod_date.h"

namespace overtime {

void registerOvertimeForms(ui::FormRegistry& registry) {
    registry.add<frmCompStraord>("frmCompStraord");
    registry.add<frmElimina>("frmElimina");
    registry.add<frmModDate>("frmModDate");
}

}  // namespace overtime
