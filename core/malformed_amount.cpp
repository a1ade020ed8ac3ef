#include "core/malformed_amount.h"

#include "core/blanks.h"

namespace core {

std::string malformedAmountText(std::string_view boxName) {
    return "Importo non valido: " + std::string(trimBlanks(boxName));
}

}  // namespace core
