#pragma once
// How the payments form names the election in its report headers: the type with every "_" read
// as " e " ("Politiche e Comunali"), the date in words ("del 5 Giugno 2024").
#include <optional>
#include <string>
#include <string_view>

namespace payments {

std::string electionTypeCaption(std::string_view type);

// Nothing for a text whose characters 4 and 5 are no month.
std::optional<std::string> electionDateCaption(std::string_view date);

}  // namespace payments
