#include "testing/session.h"

#include "core/file_numbers.h"

namespace harness {

// The file numbers belong to the whole program, so a session starts and ends with none open:
// nothing reaches from one session's data root into the next.
Session::Session(const ui::FormRegistry* forms) : app(forms) {
    core::fileNumbers().closeAll();
    app.setMessageBoxes(&messageBoxes);
    app.setPrinter(&printer);
}

Session::~Session() { core::fileNumbers().closeAll(); }

}  // namespace harness
