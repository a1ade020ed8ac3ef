#include "core/data_root_lock.h"

#include "core/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {

DataRootLock::DataRootLock(const fs::path& root) : root_(root) {
    std::error_code ignored;
    fs::create_directories(root, ignored);
    const int fd = ::open((root / ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = lastSystemError();
        return;
    }
    // A lock of the open file itself: the system drops it with the last descriptor, also after a kill.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        alreadyHeld_ = errno == EWOULDBLOCK;
        if (!alreadyHeld_) error_ = lastSystemError();
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DataRootLock::~DataRootLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string DataRootLock::refusal() const {
    if (held()) return {};
    if (alreadyHeld_) return "Il programma è già aperto su questi dati: " + root_.string();
    return "Impossibile riservare i dati al programma: " + root_.string() + " (" + error_.message() + ")";
}

}  // namespace core
