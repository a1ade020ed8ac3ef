/*
 * Lists names for the pickers, reading the disk anew at each call. types() and dates() differ only
 * in the folder they choose; both end in entries(), which filters and sorts.
 */
#include "core/election_folder_browser.h"

#include "core/blanks.h"
#include "core/paths.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace core {

std::vector<std::string> ElectionFolderBrowser::types() { return entries(elezioniDir()); }

std::vector<std::string> ElectionFolderBrowser::dates(std::string_view type) {
    type = trimBlanks(type);
    if (!isSingleName(type)) return {};
    return entries(resolveName(elezioniDir(), type));
}

std::vector<std::string> ElectionFolderBrowser::entries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // One error variable covers opening and stepping: either failure ends the loop, and names
    // already gathered are still returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (!name.empty() && name.front() != '.') names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return nameLessIgnoringCase(a, b); });
    return names;
}

}  // namespace core
