/*
 * Keeps one slot for each file number used so far. Closing leaves the slot in the map with a
 * closed file, so lookups must check isOpen() as well as presence.
 */
#include "core/file_numbers.h"

namespace core {

RecordFile& FileNumbers::open(int number, const std::filesystem::path& base, const std::filesystem::path& relative,
                              std::size_t recordLength) {
    // Makes an empty slot for a new number. Map entries do not move, so the returned reference
    // stays valid while other numbers are added.
    RecordFile& slot = files_[number];
    slot = RecordFile::open(base, relative, recordLength);  // the move closes what was there
    return slot;
}

RecordFile* FileNumbers::get(int number) {
    const auto it = files_.find(number);
    return it != files_.end() && it->second.isOpen() ? &it->second : nullptr;
}

bool FileNumbers::isOpen(int number) const {
    const auto it = files_.find(number);
    return it != files_.end() && it->second.isOpen();
}

void FileNumbers::close(int number) {
    if (const auto it = files_.find(number); it != files_.end()) it->second.close();
}

void FileNumbers::closeRange(int first, int last) {
    for (int number = first; number <= last; ++number) close(number);
}

void FileNumbers::closeAll() {
    for (auto& [number, file] : files_) file.close();
}

}  // namespace core
