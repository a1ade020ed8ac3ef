#include "forms_common/incomplete_record.h"

#include "core/paths.h"

#include <filesystem>
#include <string>

namespace forms_common {

bool recordCutShort(const core::RecordFile& file, std::int64_t n) {
    const std::uint64_t length = file.length();
    return n >= 1 && core::holdsData(length) && length < static_cast<std::uint64_t>(n) * file.recordLength();
}

core::Message incompleteFileMessage(const core::RecordFile& file, std::string_view title) {
    std::error_code ignored;
    const std::filesystem::path shown = std::filesystem::relative(file.path(), core::dataRoot(), ignored);
    const bool below = !shown.empty() && *shown.begin() != "..";
    return {"Il file " + (below ? shown : file.path()).generic_string() + " è incompleto", std::string(title),
            core::Message::Buttons::Ok, core::Message::Icon::Exclamation};
}

}  // namespace forms_common
