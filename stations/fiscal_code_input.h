#pragma once
// The fiscal code as the member boxes and the calculator feed it: the birth date typed as a date
// text, the sex and the birthplace code found by the last lookup.
#include <optional>
#include <string>
#include <string_view>

namespace stations {

// The code of CalcoloCodFis, or nothing when `birthDate` does not read as a date.
std::optional<std::string> fiscalCodeFromBoxes(std::string_view surname, std::string_view name,
                                               std::string_view birthDate, std::string_view sex,
                                               std::string_view birthplaceCode);

// A birth date left by the person: a date becomes "dd/mm/yyyy", any other text stays.
std::string birthDateOnLeaving(std::string_view text);

// Four letters A-Z or digits, as every code of the municipality database is.
bool isBirthplaceCode(std::string_view code);

// The length of a complete fiscal code, also the most the code boxes take.
inline constexpr std::size_t kFiscalCodeLength = 16;

}  // namespace stations
