#pragma once
// Damage done by chance to one file of a data root before the program starts, as the scenario
// statement that does it: the file emptied, cut short (mostly in the middle of a record), or
// lengthened by garbage. Any file the program keeps there may be hit: parameter files, election
// record files, the two databases, the report definitions.
#include "testing/fuzz/random_source.h"

#include <filesystem>
#include <string>

namespace fuzz {

// "" when the data root holds no file.
std::string damageOneFile(const std::filesystem::path& dataRoot, RandomSource& random);

}  // namespace fuzz
