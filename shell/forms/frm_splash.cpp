/*
 * Lays out the splash window, fills in its texts and closes it. The constructor ties the timer and
 * the click on the frame to one handler, and a key press unloads the form as well; the timer
 * starts to count only when Form_Load gives it an interval.
 */
#include "shell/forms/frm_splash.h"

#include "platform/ui/form_design.h"

namespace shell {
namespace {

ui::FormDesign design() {
    return {"", 6600, 4200, {
        // in        name                 left   top  width height caption  flags
        {"",        "Frame1",             150,    60, 6300, 3900},
        {"Frame1",  "imgLogo",            240,   360, 1800, 1800},
        {"Frame1",  "lblProductName",    2280,   600, 3800,  700},
        {"Frame1",  "lblVersion",        2280,  1500, 3800,  700, "",     ui::kRightAligned},
        {"Frame1",  "lblCompanyProduct",  240,  2900, 5800,  500, "",     ui::kCentred},
    }};
}

}  // namespace

frmSplash::frmSplash(ui::Application& app) : ui::Form(app, "frmSplash") {
    ui::applyDesign(*this, design());
    // Lets the form see key presses before its controls do, so Form_KeyPress runs whichever
    // control has the focus.
    setKeyPreview(true);
    imgLogo.setPicture("logo.ppm");
    imgLogo.setStretch(true);
    lblProductName.setForeColor(ui::rgb(0, 0, 128));

    Timer1.onTimer = [this] { Frame1_Click(); };
    Frame1.onClick = [this] { Frame1_Click(); };
}

void frmSplash::Form_Load() {
    lblVersion.setCaption("Versione 3.9.6\r2024");
    lblProductName.setCaption("Borvantide");
    lblCompanyProduct.setCaption("AGGIORNAMENTO 2024");
    Timer1.setInterval(5000);
}

void frmSplash::Form_KeyPress(int& /*keyAscii*/) { unload(); }

void frmSplash::Frame1_Click() { unload(); }

}  // namespace shell
