/*
 * Shows a note window whose timer, started on load, unloads it.
 */
#include "testing/demo/frm_demo_note.h"

namespace harness::demo {

frmDemoNote::frmDemoNote(ui::Application& app) : ui::Form(app, "frmDemoNote") {
    setCaption("Nota");
    txtNota.setMultiLine(true);
    Timer1.onTimer = [this] { unload(); };
}

void frmDemoNote::Form_Load() {
    lblInfo.setCaption("Versione 1\r2024");
    Timer1.setInterval(5000);
}

void frmDemoNote::Form_QueryUnload(int& cancel, int unloadMode) {
    // Only the close box asks, and only when text was typed; other ways of unloading go through
    // and the note is dropped.
    if (unloadMode != ui::unload_mode::FormControlMenu || txtNota.text().empty()) return;
    if (msgBox("Chiudere senza salvare la nota?", ui::MsgButtons::YesNo, ui::MsgIcon::Question, "Nota") == ui::MsgAnswer::No)
        cancel = 1;
}

}  // namespace harness::demo
