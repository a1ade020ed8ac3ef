#include "core/data_root_lock.h"

#include "core/disk_gate.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {

DataRootLock::DataRootLock(const fs::path& root) : root_(root) {
    std::error_code ignored;
    makeFolders(root, ignored);
    // Read access is enough to lock a folder, so a root that may only be read is locked too.
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // A lock of the open folder itself: the system drops it with the last descriptor, also after a kill.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) state_ = State::HeldElsewhere;
        ::close(fd);
        return;
    }
    fd_ = fd;
    state_ = State::Held;
}

DataRootLock::~DataRootLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string DataRootLock::refusal() const {
    return alreadyHeld() ? "Il programma è già aperto su questi dati: " + root_.string() : std::string();
}

}  // namespace core
