#pragma once
// The Italian fiscal code of a person, by the published algorithm, without the letter substitutions
// that tell apart people whose codes coincide.
#include "core/date.h"

#include <string>
#include <string_view>

namespace core {

// `Sesso` "F" in either case is a woman, anything else a man. `Provincia` is the birthplace's code
// (municipality or foreign country) and is taken as passed: its length sets the code's length.
// A birth date without a month of the year or a day of the month gives an empty text.
std::string CalcoloCodFis(std::string_view Cognome, std::string_view Nome, const Date& DataNascita,
                          std::string_view Sesso, std::string_view Provincia);

}  // namespace core
