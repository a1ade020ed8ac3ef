#include "testing/session.h"

#include "core/read_only_data.h"

namespace harness {

// The file numbers belong to the session's application, so nothing reaches from one session's
// data root into the next; and every session begins with its data writable, whatever a run before
// it opened read-only.
Session::Session(const ui::FormRegistry* forms) : app(forms) {
    core::setDataReadOnly(false);
    app.setMessageBoxes(&messageBoxes);
    app.setPrinter(&printer);
}

Session::~Session() = default;

}  // namespace harness
