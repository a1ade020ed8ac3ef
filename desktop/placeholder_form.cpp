/*
 * A small fixed form whose button and menu entry both close it through the same unload().
 */
#include "desktop/placeholder_form.h"

namespace desktop {

PlaceholderForm::PlaceholderForm(ui::Application& app) : ui::Form(app, "frmSegnaposto") {
    setCaption("Borvantide");
    // In twips: 460 by 240 pixels on the screen.
    move(0, 0, 6900, 3600);
    lblNome.move(360, 360, 6000, 480);
    lblNome.setCaption("Borvantide");
    lblNome.setForeColor(ui::rgb(0, 0, 128));
    lblDescrizione.move(360, 960, 6000, 720);
    lblDescrizione.setCaption("Rendiconto delle spese per le consultazioni elettorali");
    cmdEsci.move(5160, 2280, 1215, 375);
    cmdEsci.setCaption("&Esci");
    mnuFile.setCaption("&File");
    mnuEsci.setCaption("&Esci");
    // The button is a member of the form, so its handler can hold this.
    cmdEsci.onClick = [this] { unload(); };
    mnuEsci.onClick = [this] { unload(); };
}

}  // namespace desktop
