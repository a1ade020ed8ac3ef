#include "core/loaded_files.h"

#include "core/numbered_file.h"

namespace core {

std::optional<std::string> describeChangeSinceLoad(const LoadedFiles&) {
    if (const auto file = refuseChangedSave()) return describeFailure(*file, changedInAnotherWindow());
    return std::nullopt;
}

}  // namespace core
