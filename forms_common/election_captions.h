#pragma once
// How the forms name an election in their report headers: the type as the person reads it and the
// date in words.
#include <optional>
#include <string>
#include <string_view>

namespace forms_common {

// The type without surrounding blanks, each "_" shown as " e ": "Europee_Comunali" → "Europee e Comunali".
std::string electionCaption(std::string_view type);

// "09-06-13" → "del 9 Giugno 2013". Nothing when characters 4 and 5 are no month 1 to 12.
std::optional<std::string> dateCaption(std::string_view date);

}  // namespace forms_common
