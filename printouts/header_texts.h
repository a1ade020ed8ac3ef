#pragma once
// What every printout of the printouts form writes into its header row beside the election's
// captions (forms_common/election_captions.h): the program's banner.
#include <string_view>

namespace printouts {

inline constexpr std::string_view kBanner = "{Borvantide 3.9 edizione 2014}";

}  // namespace printouts
