#pragma once
// The one wording every form uses for an amount box whose text is not one amount ("12..5",
// "250,750,00", "abc"): "Importo non valido: " and the name the person reads beside the box.
#include <string>
#include <string_view>

namespace core {

std::string malformedAmountText(std::string_view boxName);

}  // namespace core
