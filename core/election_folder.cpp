#include "core/election_folder.h"

#include "core/folders.h"
#include "core/paths.h"

#include <algorithm>
#include <array>

namespace fs = std::filesystem;

namespace core {
namespace {

constexpr std::array<std::string_view, 11> kElectionTypes = {
    "Europee", "Europee_Comunali", "Provinciali", "Comunali", "Referendum", "Politiche",
    "Regionali", "Provinciali_Comunali", "Politiche_Comunali", "Politiche_Regionali", "Referendum_Comunali",
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "dd-mm-yy" naming a day that exists; years 00-29 are 2000-2029, 30-99 are 1930-1999.
bool readsAsElectionDate(std::string_view date) {
    if (date.size() != 8 || date[2] != '-' || date[5] != '-') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7})
        if (!isDigit(date[i])) return false;
    const auto number = [&](std::size_t at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
    const int day = number(0), month = number(3), yy = number(6);
    const int year = yy < 30 ? 2000 + yy : 1900 + yy;
    if (month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool isElectionTypeName(std::string_view type) {
    return std::any_of(kElectionTypes.begin(), kElectionTypes.end(),
                       [&](std::string_view known) { return sameName(known, type); });
}

bool isExistingTypeFolder(std::string_view type) {
    std::error_code error;
    return fs::is_directory(resolveName(elezioniDir(), type), error);
}

}  // namespace

std::optional<ElectionFolder> ElectionFolder::from(std::string_view type, std::string_view date) {
    type = trimBlanks(type);
    date = trimBlanks(date);
    // Everything that needs no disk comes first, so a bad name never reaches the file system.
    if (!isSingleName(type) || !isSingleName(date) || !readsAsElectionDate(date)) return std::nullopt;
    if (!isElectionTypeName(type) && !isExistingTypeFolder(type)) return std::nullopt;
    return ElectionFolder(std::string(type), std::string(date));
}

fs::path ElectionFolder::path() const { return resolveName(resolveName(elezioniDir(), type_), date_); }

fs::path ElectionFolder::file(std::string_view name) const { return resolveName(path(), name); }

bool ElectionFolder::exists() const {
    std::error_code error;
    return fs::is_directory(path(), error);
}

std::error_code ElectionFolder::createElectionRoot() {
    std::error_code error;
    createFolders(dataRoot(), "Elezioni", error);
    return error;
}

std::error_code ElectionFolder::createTypeFolder() const {
    std::error_code error;
    createFolders(dataRoot(), fs::path("Elezioni") / type_, error);
    return error;
}

std::error_code ElectionFolder::create() const {
    std::error_code error;
    createFolders(dataRoot(), fs::path("Elezioni") / type_ / date_, error);
    return error;
}

}  // namespace core
