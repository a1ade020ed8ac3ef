#include "core/paths.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>

namespace core {
namespace {

std::string trimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x < 0x80 && y < 0x80) {
            if (std::tolower(x) != std::tolower(y)) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::filesystem::path dataRoot() {
    if (const char* root = std::getenv("TOLVARINE_ROOT"); root && *root) return root;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "Tolvarine";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "Tolvarine";
}

std::filesystem::path paramsDir() { return resolveName(dataRoot(), "Params"); }
std::filesystem::path stampeDir() { return resolveName(dataRoot(), "Stampe"); }
std::filesystem::path elezioniDir() { return resolveName(dataRoot(), "Elezioni"); }

std::filesystem::path resolveName(const std::filesystem::path& folder, std::string_view name) {
    const std::string wanted = trimTrailingBlanks(name);
    std::error_code ec;
    if (std::filesystem::exists(folder / wanted, ec)) return folder / wanted;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (sameNameIgnoringCase(trimTrailingBlanks(entry), wanted)) return it->path();
    }
    return folder / wanted;
}

std::filesystem::path resolvePath(const std::filesystem::path& base, const std::filesystem::path& relative) {
    std::filesystem::path result = base;
    for (const auto& part : relative) result = resolveName(result, part.string());
    return result;
}

}  // namespace core
