#include "core/data_root_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {

DataRootLock::DataRootLock(const fs::path& root) : root_(root) {
    std::error_code ignored;
    fs::create_directories(root, ignored);
    const fs::path file = root / ".lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // On a root that may only be read, a lock file already there still serves.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    // A lock of the open file itself: the system drops it with the last descriptor, also after a kill.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        alreadyHeld_ = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DataRootLock::~DataRootLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string DataRootLock::refusal() const {
    return alreadyHeld_ ? "Il programma è già aperto su questi dati: " + root_.string() : std::string();
}

}  // namespace core
