#pragma once
// Watches the records of zeros in the program's record files. The program writes every record
// from its fields (texts blank-padded), so a save that leaves a record of zero bytes more than the
// file held stored a record it never had: a part of a record, or a record past the end, taken
// for one. Files that keep an employee's record at his number (the extra periods, the
// adjustments) may leave records between as zeros, as the layout has them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace fuzz {

class ZeroRecordWatch {
public:
    // A new start on `root`: what its files hold now is where the watch starts from.
    void restart(const std::filesystem::path& root);
    // After an action that changed the disk: the first file holding more records of zeros than
    // before it, "" when there is none.
    std::string after();

private:
    std::map<std::filesystem::path, std::int64_t> zeroRecords() const;

    std::filesystem::path root_;
    std::map<std::filesystem::path, std::int64_t> known_;
};

}  // namespace fuzz
