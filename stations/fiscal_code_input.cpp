/*
 * Prepares what is typed in the boxes for the fiscal code: dates are read from text, blanks around
 * the sex and the birthplace code are dropped, and an unreadable date gives no code.
 */
#include "stations/fiscal_code_input.h"

#include "core/blanks.h"
#include "core/calcolo_cod_fis.h"
#include "core/date.h"

namespace stations {

std::optional<std::string> fiscalCodeFromBoxes(std::string_view surname, std::string_view name,
                                               std::string_view birthDate, std::string_view sex,
                                               std::string_view birthplaceCode) {
    const auto date = core::readDate(birthDate);
    if (!date) return std::nullopt;
    return core::CalcoloCodFis(surname, name, *date, core::trimBlanks(sex), core::trimBlanks(birthplaceCode));
}

std::string birthDateOnLeaving(std::string_view text) {
    const auto date = core::readDate(text);
    return date ? core::toDdMmYyyy(*date) : std::string(text);
}

bool isBirthplaceCode(std::string_view code) {
    if (code.size() != 4) return false;
    // Lower case, blanks and the "?" of a failed place search are refused: H501 passes, h501 does
    // not.
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace stations
