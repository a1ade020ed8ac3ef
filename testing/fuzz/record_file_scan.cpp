/*
 * Walks the tree below a root and hands each regular file whose name has a record kind to the
 * callback.
 */
#include "testing/fuzz/record_file_scan.h"

namespace fuzz {

void forEachRecordFile(const std::filesystem::path& root,
                       const std::function<void(const std::filesystem::path&, const core::RecordFileKind&)>& visit) {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // A failure here skips only this entry: the increment sets `error` afresh before the loop
        // tests it.
        if (!it->is_regular_file(error)) continue;
        if (const core::RecordFileKind* kind = core::recordFileKindOf(it->path().filename().string()))
            visit(it->path(), *kind);
    }
}

}  // namespace fuzz
