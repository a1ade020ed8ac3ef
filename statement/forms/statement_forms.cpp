/*
 * Registers the entry and revision forms under the class names by which the registry knows them.
 */
#include "statement/forms/statement_forms.h"

#include "statement/forms/frm_ins_rend.h"
#include "statement/forms/frm_mod_rend.h"

namespace statement {

void registerStatementForms(ui::FormRegistry& registry) {
    registry.add<frmInsRend>("frmInsRend");
    registry.add<frmModRend>("frmModRend");
}

}  // namespace statement
