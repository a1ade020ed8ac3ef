/*
 * Counts, for each watched record file, the records made up of zero bytes, and reports the first
 * file in path order whose count rose since the last scan. restart sets the root and the first
 * counts, so it comes before after, which replaces the counts each time: a rise is told once, and
 * a fall lowers the mark for the next call.
 */
#include "testing/fuzz/zero_record_watch.h"

#include "core/file_io.h"
#include "core/paths.h"
#include "testing/fuzz/record_file_scan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fuzz {
namespace {

// Employee n's record is record n: records between stay zeros until their employee has one.
bool keepsRecordsByEmployee(std::string_view kind) {
    for (std::string_view name : {"Quartum.tvd", "Pentium.tvd", "Congs.tvd", "Congs1.tvd"})
        if (core::sameName(kind, name)) return true;
    return false;
}

std::int64_t zeroRecordsOf(const std::filesystem::path& file, std::size_t recordLength) {
    std::vector<std::uint8_t> bytes;
    // A file that cannot be read counts as having no records of zeros.
    if (core::readWholeFile(file, bytes)) return 0;
    std::int64_t zeros = 0;
    // Only whole records count: with a record length of 100, a file of 250 bytes is read at 0 and
    // 100 and its last 50 bytes are passed over. The length must be above 0 for the loop to move
    // on.
    for (std::size_t at = 0; at + recordLength <= bytes.size(); at += recordLength)
        if (std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + recordLength), [](std::uint8_t b) { return b == 0; }))
            ++zeros;
    return zeros;
}

}  // namespace

void ZeroRecordWatch::restart(const std::filesystem::path& root) {
    root_ = root;
    known_ = zeroRecords();
}

std::map<std::filesystem::path, std::int64_t> ZeroRecordWatch::zeroRecords() const {
    std::map<std::filesystem::path, std::int64_t> counts;
    forEachRecordFile(root_, [&](const std::filesystem::path& file, const core::RecordFileKind& kind) {
        // A file of one record is left out: its amounts may all be 0, and some of its texts nothing sets.
        if (!keepsRecordsByEmployee(kind.name) && kind.oneRecordFields.empty())
            counts[file] = zeroRecordsOf(file, kind.recordLength);
    });
    return counts;
}

std::string ZeroRecordWatch::after() {
    std::map<std::filesystem::path, std::int64_t> now = zeroRecords();
    std::string problem;
    for (const auto& [file, zeros] : now) {
        const auto before = known_.find(file);
        // A file not seen before starts from 0, so a single record of zeros in it is told.
        if (zeros > (before == known_.end() ? 0 : before->second)) {
            problem = "a record of zeros stored in " + file.lexically_relative(root_).string() + " (" +
                      std::to_string(zeros) + " such records)";
            break;
        }
    }
    known_ = std::move(now);
    return problem;
}

}  // namespace fuzz
