#include "shell/forms/frm_splash.h"

namespace shell {

frmSplash::frmSplash(ui::Application& app) : ui::Form(app, "frmSplash") {
    setCaption("");
    move(0, 0, 6600, 4200);
    setKeyPreview(true);
    Frame1.move(150, 60, 6300, 3900);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&imgLogo, &lblProductName, &lblVersion, &lblCompanyProduct})
        c->placeIn(Frame1);
    imgLogo.move(240, 360, 1800, 1800);
    imgLogo.setPicture("logo.png");
    imgLogo.setStretch(true);
    lblProductName.move(2280, 600, 3800, 700);
    lblProductName.setForeColor(ui::rgb(0, 0, 128));
    lblVersion.move(2280, 1500, 3800, 700);
    lblVersion.setAlignment(ui::Alignment::Right);
    lblCompanyProduct.move(240, 2900, 5800, 500);
    lblCompanyProduct.setAlignment(ui::Alignment::Center);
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
