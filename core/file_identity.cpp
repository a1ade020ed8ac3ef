/*
 * Takes a file's identity from its open descriptor and compares two such identities.
 * identifyFile() leaves at zero what the file system does not tell, and sameFile() reads zero as
 * unknown and falls back to the next weaker mark.
 */
#include "core/file_identity.h"

#include "core/file_io.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace core {

std::error_code identifyFile(int fd, FileIdentity& identity) {
    identity = {};
    struct statx status {};
    // The empty path with AT_EMPTY_PATH asks about the descriptor itself, so a rename meanwhile
    // does not matter.
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_INO | STATX_BTIME, &status) != 0) return lastSystemError();
    identity.device = makedev(status.stx_dev_major, status.stx_dev_minor);  // as st_dev has it
    identity.inode = status.stx_ino;
    if ((status.stx_mask & STATX_BTIME) != 0)
        identity.birth = static_cast<std::uint64_t>(status.stx_btime.tv_sec) * 1000000000u + status.stx_btime.tv_nsec;
    struct statfs volume {};
    // A failure here is no error: volume stays 0.
    if (::fstatfs(fd, &volume) == 0) {
        std::uint32_t halves[2];
        static_assert(sizeof halves == sizeof volume.f_fsid);
        std::memcpy(halves, &volume.f_fsid, sizeof halves);
        // Halves 2 and 1 give 0x100000002.
        identity.volume = (std::uint64_t{halves[1]} << 32) | halves[0];
    }
    return {};
}

bool sameFile(const FileIdentity& recorded, const FileIdentity& now) {
    if (recorded.inode != now.inode) return false;
    // Two known birth times settle it alone; a reused inode number then does not pass for the old
    // file.
    if (recorded.birth != 0 && now.birth != 0) return recorded.birth == now.birth;
    if (recorded.volume != 0 && now.volume != 0) return recorded.volume == now.volume;
    return recorded.device == now.device;
}

}  // namespace core
