#include "testing/demo/demo_forms.h"

#include "testing/demo/frm_demo.h"
#include "testing/demo/frm_demo_splash.h"

namespace harness::demo {

void registerDemoForms(ui::FormRegistry& registry) {
    registry.add<frmDemo>("frmDemo");
    registry.add<frmDemoSplash>("frmDemoSplash");
    registry.setMainForm("frmDemo");
}

}  // namespace harness::demo
