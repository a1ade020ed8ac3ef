#include "platform/ui/form_handler.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

FormHandler::FormHandler(Form& form) : form_(form) {
    // An unloaded form lives on while a handler runs (Application::enterHandler).
    form_.app().enterHandler();
    ++form_.handlerDepth_;
    reading_.emplace(form_.reads_);
}

FormHandler::~FormHandler() {
    if (--form_.handlerDepth_ == 0 && form_.reads_.refused() && form_.loaded() && !form_.app().ended()) {
        // What the form showed rested on files that are no longer so: it reads them afresh, as a
        // fresh open with the same choices would.
        form_.reads_.forget();
        FormHandler reload(form_);
        form_.reloadAfterRefusal();
    }
    reading_.reset();
    form_.app().leaveHandler();
}

}  // namespace ui
