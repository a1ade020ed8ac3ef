/*
 * Composes a warning with a single Ok button whose text ends in `failure` unchanged, so the caller
 * supplies the file's name.
 */
#include "forms_common/reread_after_save.h"

#include <string>

namespace forms_common {

core::Message cannotRereadAfterSaveMessage(std::string_view failure, std::string_view title) {
    return {"Dati salvati. Impossibile leggere di nuovo il file " + std::string(failure), std::string(title),
            core::Message::Buttons::Ok, core::Message::Icon::Exclamation};
}

}  // namespace forms_common
