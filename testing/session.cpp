#include "testing/session.h"

namespace harness {

// The file numbers belong to the session's application, so nothing reaches from one session's
// data root into the next.
Session::Session(const ui::FormRegistry* forms) : app(forms) {
    app.setMessageBoxes(&messageBoxes);
    app.setPrinter(&printer);
}

Session::~Session() = default;

}  // namespace harness
