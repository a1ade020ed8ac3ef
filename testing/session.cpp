#include "testing/session.h"

namespace harness {

Session::Session(const ui::FormRegistry* forms) : app(forms) {
    app.setMessageBoxes(&messageBoxes);
    app.setPrinter(&printer);
}

// The forms go before the services they hold pointers to.
Session::~Session() = default;

}  // namespace harness
