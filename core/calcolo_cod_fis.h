#pragma once
// The Italian fiscal code of a person, by the published algorithm, without the letter substitutions
// that tell apart people whose codes coincide.
#include <chrono>
#include <string>
#include <string_view>

namespace core {

// `Sesso` "F" in either case is a woman, anything else a man. `Provincia` is the birthplace's code
// (municipality or foreign country) and is taken as passed: its length sets the code's length.
// An impossible birth date gives an empty text.
std::string CalcoloCodFis(std::string_view Cognome, std::string_view Nome, std::chrono::year_month_day DataNascita,
                          std::string_view Sesso, std::string_view Provincia);

}  // namespace core
