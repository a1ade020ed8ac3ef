/*
 * Picks one file under the data root and words a statement that empties it, cuts it or writes
 * random bytes from its end; the disk is only read here.
 */
#include "testing/fuzz/file_damage.h"

#include "testing/scenario/statement_support.h"

#include <algorithm>
#include <vector>

namespace fuzz {

std::string damageOneFile(const std::filesystem::path& dataRoot, RandomSource& random) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataRoot))
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(dataRoot));
    if (files.empty()) return "";
    std::sort(files.begin(), files.end());   // the same choice for the same seed
    const auto& file = random.oneOf(files);
    const std::string path = file.generic_string();
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(dataRoot / file));

    const std::size_t roll = random.below(3);
    // Below 2 bytes there is no range left for a cut, so such a file is emptied whatever the roll;
    // at 10 bytes the cut number is 1 to 9.
    if (roll == 0 || size < 2) return "file " + path + " size 0";
    if (roll == 1) return "file " + path + " cut " + std::to_string(1 + random.below(size - 1));
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string garbage;
    const std::size_t length = 1 + random.below(300);
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = random.below(256);
        // A byte of 47 becomes 2F: 47 / 16 is 2 and 47 % 16 is 15.
        garbage += std::string(i ? " " : "") + kHex[byte / 16] + kHex[byte % 16];
    }
    return "poke " + path + " " + std::to_string(size) + " bytes:" + std::to_string(length) + " " + harness::quote(garbage);
}

}  // namespace fuzz
