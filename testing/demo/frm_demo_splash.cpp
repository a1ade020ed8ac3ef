/*
 * Shows a version window that unloads on whichever comes first: the timer, a click on the frame or
 * a key press.
 */
#include "testing/demo/frm_demo_splash.h"

namespace harness::demo {

frmDemoSplash::frmDemoSplash(ui::Application& app) : ui::Form(app, "frmDemoSplash") {
    lblVersion.placeIn(Frame1);
    Frame1.onClick = [this] { Frame1_Click(); };
    // Uses the click's handler, so both close alike.
    Timer1.onTimer = [this] { Frame1_Click(); };
}

void frmDemoSplash::Form_Load() {
    lblVersion.setCaption("Versione 1\r2024");
    Timer1.setInterval(5000);
}

void frmDemoSplash::Form_KeyPress(int& /*keyAscii*/) { unload(); }

void frmDemoSplash::Frame1_Click() { unload(); }

}  // namespace harness::demo
