#pragma once
// A file a form reads again once a save is stored may fail to open or read (a disk that filled
// meanwhile): the person is told that the data were saved, and what could not be read.
#include "core/message.h"

#include <string_view>

namespace forms_common {

// "Dati salvati. Impossibile leggere di nuovo il file Elezioni/... (No space left on device)".
core::Message cannotRereadAfterSaveMessage(std::string_view failure, std::string_view title);

}  // namespace forms_common
