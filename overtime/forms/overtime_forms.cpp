/*
 * Adds the four overtime form classes to the registry it is given, each under a name spelled
 * exactly like its class.
 */
#include "overtime/forms/overtime_forms.h"

#include "overtime/forms/frm_comp_straord.h"
#include "overtime/forms/frm_elimina.h"
#include "overtime/forms/frm_mod_date.h"
#include "overtime/forms/frm_mod_straord.h"

namespace overtime {

void registerOvertimeForms(ui::FormRegistry& registry) {
    registry.add<frmCompStraord>("frmCompStraord");
    registry.add<frmElimina>("frmElimina");
    registry.add<frmModDate>("frmModDate");
    registry.add<frmModStraord>("frmModStraord");
}

}  // namespace overtime
