#include "testing/session.h"

namespace harness {

Session::Session(const ui::FormRegistry* forms) : app(forms) {
    app.setMessageBoxes(&messageBoxes);
    app.setPrinter(&printer);
}

Session::~Session() = default;

}  // namespace harness
