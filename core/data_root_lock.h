#pragma once
// One program per data root: the program holds a lock on the data root folder itself for as long
// as it runs; the system lets it go when the process ends, however it ends. The folder is locked,
// not a file in it, so that nothing deleted, replaced or made inside the root can undo the lock,
// and every person who may read the root takes the same lock.
#include <filesystem>
#include <string>

namespace core {

class DataRootLock {
public:
    enum class State {
        Held,         // this program alone works on the root
        HeldElsewhere,  // another program holds it
        Unavailable,  // no lock can be had on it at all (a root that cannot be opened or locked)
    };

    // Takes the lock of `root` (made if missing).
    explicit DataRootLock(const std::filesystem::path& root);
    ~DataRootLock();
    DataRootLock(const DataRootLock&) = delete;
    DataRootLock& operator=(const DataRootLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    bool alreadyHeld() const { return state_ == State::HeldElsewhere; }

    // What the person is told when another program holds the root, in Italian, naming the root.
    std::string refusal() const;

private:
    std::filesystem::path root_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace core
