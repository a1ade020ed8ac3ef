/*
 * Checks a typed election type and date, then finds or makes the matching folders on disk. The
 * constructor is private, so from() decides which names get in, and path(), file() and the create
 * calls build on its checks. Locations are resolved again on each call, so folders made in between
 * are noticed.
 */
#include "core/election_folder.h"

#include "core/blanks.h"
#include "core/date.h"
#include "core/folders.h"
#include "core/paths.h"

#include <algorithm>
#include <array>

namespace fs = std::filesystem;

namespace core {
namespace {

bool isElectionTypeName(std::string_view type) {
    return std::any_of(kElectionTypes.begin(), kElectionTypes.end(),
                       [&](std::string_view known) { return sameName(known, type); });
}

bool isExistingTypeFolder(std::string_view type) {
    std::error_code error;
    // The error overload keeps a missing folder or a refused look from throwing; both count as no
    // such type.
    return fs::is_directory(resolveName(elezioniDir(), type), error);
}

}  // namespace

std::optional<ElectionFolder> ElectionFolder::from(std::string_view type, std::string_view date) {
    type = trimBlanks(type);
    date = trimBlanks(date);
    // Everything that needs no disk comes first, so a bad name never reaches the file system.
    if (!isSingleName(type) || !isSingleName(date) || !readDdMmYy(date)) return std::nullopt;
    if (!isElectionTypeName(type) && !isExistingTypeFolder(type)) return std::nullopt;
    // Stored as typed apart from the blanks: " politiche " becomes "politiche", and path() matches
    // that to the folder's own spelling.
    return ElectionFolder(std::string(type), std::string(date));
}

// The type is resolved first because the date must be looked up inside the folder as the disk
// spells it.
fs::path ElectionFolder::path() const { return resolveName(resolveName(elezioniDir(), type_), date_); }

fs::path ElectionFolder::file(std::string_view name) const { return resolveName(path(), name); }

bool ElectionFolder::exists() const {
    std::error_code error;
    return fs::is_directory(path(), error);
}

std::error_code ElectionFolder::createElectionRoot() {
    std::error_code error;
    createFolders(dataRoot(), kElezioniFolder, error);
    return error;
}

std::error_code ElectionFolder::createTypeFolder() const {
    std::error_code error;
    createFolders(dataRoot(), fs::path(kElezioniFolder) / type_, error);
    return error;
}

std::error_code ElectionFolder::create() const {
    std::error_code error;
    createFolders(dataRoot(), fs::path(kElezioniFolder) / type_ / date_, error);
    return error;
}

}  // namespace core
