/*
 * Turns a requested name into a path on disk, trying the exact spelling first and scanning the
 * folder without regard to case only when that misses. The folder getters send their names through
 * the same lookup, so a root holding "PARAMS" still serves. The root comes from the environment on
 * each call until settleDataRoot stores it in a process-wide optional, which takes precedence from
 * then on.
 */
#include "core/paths.h"

#include "core/blanks.h"
#include "core/disk_gate.h"
#include "core/text_case.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace core {
namespace {

// Wildcard match with backtracking to the last '*': linear enough for file names.
bool wildcardMatch(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        const bool literal = p < pattern.size() && pattern[p] != '*';
        if (literal && (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The '*' first stands for an empty run; its position and the name's are kept so that
            // a later mismatch can lengthen it.
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            // The last '*' takes one more character and matching restarts after it: for "acbxc"
            // against "a*b*c", 'c' against 'b' moves n from 1 to 2, later 'x' against 'c' moves it
            // from 3 to 4.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::optional<std::filesystem::path>& settledRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

}  // namespace

std::filesystem::path dataRoot() {
    if (settledRoot()) return *settledRoot();
    if (const char* root = std::getenv("TOLVARINE_ROOT"); root && *root) return root;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "Tolvarine";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "Tolvarine";
}

std::filesystem::path settleDataRoot() {
    const std::filesystem::path given = dataRoot();
    std::error_code error;
    // canonical needs an existing folder, so this comes first; canonical then resets error, and
    // its outcome alone decides whether the fallbacks below run.
    makeFolders(given, error);
    std::filesystem::path resolved = std::filesystem::canonical(given, error);
    if (error) resolved = std::filesystem::absolute(given, error).lexically_normal();
    if (error) resolved = given;
    settledRoot() = resolved;
    return resolved;
}

std::filesystem::path paramsDir() { return resolveName(dataRoot(), kParamsFolder); }
std::filesystem::path stampeDir() { return resolveName(dataRoot(), kStampeFolder); }
std::filesystem::path elezioniDir() { return resolveName(dataRoot(), kElezioniFolder); }

std::filesystem::path resolveName(const std::filesystem::path& folder, std::string_view name) {
    const std::string wanted(trimTrailingBlanks(name));
    std::error_code ec;
    // Of two entries that differ only in case, the one spelled as asked wins; without it, the
    // first match in directory order, which is unspecified, is returned.
    if (std::filesystem::exists(folder / wanted, ec)) return folder / wanted;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (equalIgnoringCase(trimTrailingBlanks(entry), wanted)) return it->path();
    }
    return folder / wanted;
}

std::filesystem::path resolvePath(const std::filesystem::path& base, const std::filesystem::path& relative) {
    std::filesystem::path result = base;
    // Each part is looked up inside the entry found for the one before, so a wrongly cased folder
    // does not hide what lies below it.
    for (const auto& part : relative) result = resolveName(result, part.string());
    return result;
}

bool sameName(std::string_view a, std::string_view b) {
    return equalIgnoringCase(trimTrailingBlanks(a), trimTrailingBlanks(b));
}

bool isSingleName(std::string_view name) {
    const std::string_view trimmed = trimTrailingBlanks(name);
    if (trimmed.empty() || trimmed == "." || trimmed == "..") return false;
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
    // end before it.
    return trimmed.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

bool nameMatchesPattern(std::string_view name, std::string_view pattern) {
    return wildcardMatch(trimTrailingBlanks(name), trimTrailingBlanks(pattern));
}

bool nameLessIgnoringCase(std::string_view a, std::string_view b) {
    if (lessIgnoringCase(a, b)) return true;
    if (lessIgnoringCase(b, a)) return false;
    return a < b;
}

}  // namespace core
