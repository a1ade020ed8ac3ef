/*
 * Compares two scans of the record files, one kept from the last call and one taken now, and names
 * a file whose state moved while its change count did not. restart must come first, since it sets
 * the root and the first scan. Each call of after makes its own scan the base of the next, so a
 * change is told once.
 */
#include "testing/fuzz/uncounted_change_watch.h"

#include "core/form_reads.h"
#include "testing/fuzz/record_file_scan.h"

#include <sys/stat.h>

namespace fuzz {

void UncountedChangeWatch::restart(const std::filesystem::path& root) {
    root_ = root;
    known_ = scan();
}

std::map<std::filesystem::path, UncountedChangeWatch::Seen> UncountedChangeWatch::scan() const {
    std::map<std::filesystem::path, Seen> files;
    forEachRecordFile(root_, [&](const std::filesystem::path& file, const core::RecordFileKind&) {
        struct stat status {};
        // A file that cannot be looked up is left out of the scan, so a known one then counts as
        // gone.
        if (::stat(file.c_str(), &status) != 0) return;
        files[file] = {static_cast<std::uint64_t>(status.st_ino), static_cast<std::uint64_t>(status.st_size),
                       static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                       core::fileChangeCount(file)};
    });
    return files;
}

std::string UncountedChangeWatch::after() {
    std::map<std::filesystem::path, Seen> now = scan();
    std::string problem;
    // Only the first problem is kept; made and changed files are looked at before deleted ones.
    const auto tell = [&](const std::filesystem::path& file, const char* what) {
        if (problem.empty())
            problem = file.lexically_relative(root_).string() + " " + what + " with no change counted";
    };
    for (const auto& [file, seen] : now) {
        const auto before = known_.find(file);
        if (before == known_.end()) {
            // Opening a missing record file makes it empty, which reads as it read before: no change.
            if (seen.count == 0 && seen.length > 0) tell(file, "made");
        } else if (!(before->second == seen) && seen.count == before->second.count) {
            // The comparison of two states leaves the count out, so a length going from 100 to 120
            // under the same count ends here.
            tell(file, "changed");
        }
    }
    for (const auto& [file, seen] : known_)
        if (!now.contains(file) && core::fileChangeCount(file) == seen.count) tell(file, "deleted");
    known_ = std::move(now);
    return problem;
}

}  // namespace fuzz
