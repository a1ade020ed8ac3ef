#pragma once
// One program per data root: the program holds a lock on a file of its data root for as long as it
// runs; the system lets it go when the process ends, however it ends.
#include <filesystem>
#include <string>

namespace core {

class DataRootLock {
public:
    // Takes the lock of `root` (made if missing). held() is false when another program holds it
    // (alreadyHeld()), or when no lock can be made there at all (a read-only root).
    explicit DataRootLock(const std::filesystem::path& root);
    ~DataRootLock();
    DataRootLock(const DataRootLock&) = delete;
    DataRootLock& operator=(const DataRootLock&) = delete;

    bool held() const { return fd_ >= 0; }
    bool alreadyHeld() const { return alreadyHeld_; }

    // What the person is told when another program holds the root, in Italian, naming the root.
    std::string refusal() const;

private:
    std::filesystem::path root_;
    int fd_ = -1;
    bool alreadyHeld_ = false;
};

}  // namespace core
