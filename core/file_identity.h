#pragma once
// Which file an open file is, in a way that stays with the file when the same disk comes back
// under another device number (a USB disk plugged in again, a loop image, LVM, a network share):
// its inode number, with its birth time or, lacking one, the file system's own id. The device
// number is kept only for file systems that have neither.
#include <cstdint>
#include <system_error>

namespace core {

struct FileIdentity {
    std::uint64_t device = 0;  // the device number, which changes with how the disk is attached
    std::uint64_t inode = 0;
    std::uint64_t volume = 0;  // the file system's own id (from its UUID on ext4); 0 when it has none
    std::uint64_t birth = 0;   // when the file was made, in nanoseconds; 0 when it is not kept
};

// The identity of the open file `fd`.
std::error_code identifyFile(int fd, FileIdentity& identity);

// Whether `now` is the very file `recorded` was taken from: the same inode, born at the same time
// where both birth times are known, else on the same file system where both ids are known, else on
// the same device.
bool sameFile(const FileIdentity& recorded, const FileIdentity& now);

}  // namespace core
