#pragma once
// The program's record files found below a data root, whatever folder they lie in, with their kind.
#include "core/records/record_files.h"

#include <filesystem>
#include <functional>

namespace fuzz {

void forEachRecordFile(const std::filesystem::path& root,
                       const std::function<void(const std::filesystem::path&, const core::RecordFileKind&)>& visit);

}  // namespace fuzz
