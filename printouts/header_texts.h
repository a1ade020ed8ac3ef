#pragma once
// The texts every printout of the printouts form writes into its header row: the election type as
// the person reads it, the date in words and the program's banner.
#include <optional>
#include <string>
#include <string_view>

namespace printouts {

inline constexpr std::string_view kBanner = "{Borvantide 3.9 edizione 2014}";

// The type without surrounding blanks, each "_" shown as " e ": "Europee_Comunali" → "Europee e Comunali".
std::string electionCaption(std::string_view type);

// "09-06-13" → "del 9 Giugno 2013". Nothing when characters 4 and 5 are no month 1 to 12.
std::optional<std::string> dateCaption(std::string_view date);

}  // namespace printouts
