/*
 * Fills a form registry with the two demo forms under their class names, then sets the main one.
 */
#include "testing/demo/demo_forms.h"

#include "testing/demo/frm_demo.h"
#include "testing/demo/frm_demo_note.h"

namespace harness::demo {

void registerDemoForms(ui::FormRegistry& registry) {
    registry.add<frmDemo>("frmDemo");
    registry.add<frmDemoNote>("frmDemoNote");
    registry.setMainForm("frmDemo");
}

}  // namespace harness::demo
