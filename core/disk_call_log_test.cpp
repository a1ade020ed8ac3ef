// The C library's calls that change or flush a file, put in front of it in the test program: a
// call the program makes binds here first (ahead of the sanitizer's own wrappers too), is made
// through the next definition (dlsym RTLD_NEXT), and is noted once it has returned.
#include "core/disk_call_log_test.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace fs = std::filesystem;

namespace core::testing {

// The root is resolved through symbolic links because the paths read back from descriptors are
// resolved too; otherwise files below a linked root would look as if they lay outside it.
DiskCallLog::DiskCallLog(const fs::path& root, Listener listener)
    : root_(fs::weakly_canonical(root)), listener_(std::move(listener)) {
    // One pointer serves the whole process, so logs must live one after another: the latest one
    // built gets the calls, and destroying a log switches noting off.
    active_ = this;
}

DiskCallLog::~DiskCallLog() { active_ = nullptr; }

// Adds up the successful calls per path. Writes of 100 and 50 bytes followed by a flush give
// writes 2, bytes 150, flushes 1.
std::map<std::string, FileCalls> DiskCallLog::byFile() const {
    std::map<std::string, FileCalls> files;
    for (const DiskCallSeen& seen : calls_) {
        if (seen.error != 0 || seen.call == DiskCall::FolderFlush || seen.call == DiskCall::Rename ||
            seen.call == DiskCall::Link || seen.call == DiskCall::Remove)
            continue;
        // The entry is made before the kind is looked at, so a file that was only resized appears
        // with zero counts.
        FileCalls& file = files[seen.path];
        if (seen.call == DiskCall::Write) {
            ++file.writes;
            file.bytes += seen.size;
        }
        if (seen.call == DiskCall::FileFlush) ++file.flushes;
    }
    return files;
}

// Counts run per kind and path from the start of the log; neither clear() nor adding a fault
// resets them. The count is compared before it goes up: with nth 1 the first call passes, the
// second fails and the third passes again. If several faults match, the one added last gives the
// error.
int DiskCallLog::faultFor(DiskCall call, const std::string& path) {
    int error = 0;
    for (const DiskFault& fault : faults_)
        if (fault.call == call && fault.path == path && fault.nth == counted_[{call, path}]) error = fault.error;
    ++counted_[{call, path}];
    return error;
}

void DiskCallLog::note(DiskCallSeen seen) {
    calls_.push_back(std::move(seen));
    // The listener runs while `noting` is set, so it can read or change files on this thread
    // without adding entries. Its argument refers to the stored entry, which holds only until the
    // list changes.
    if (listener_) listener_(calls_.back());
}

}  // namespace core::testing

namespace {

using core::testing::DiskCall;
using core::testing::DiskCallLog;
using core::testing::DiskCallSeen;

template <typename Function>
Function next(const char* name) {
    // RTLD_NEXT skips this definition and finds the following one; a plain lookup could return the
    // wrapper itself and recurse. Each wrapper keeps the result in a static, so the lookup happens
    // once.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Set while a call is being noted, so that whatever noting it does itself is not noted.
thread_local bool noting = false;

// `path` below the data root of the log, or nothing for a path outside it.
std::string below(const DiskCallLog& log, const fs::path& path) {
    // Works on the text of the paths alone, so a file already deleted can still be named. With
    // root /t/data, /t/data/a/b gives "a/b", while /t/x gives "../x" and counts as outside.
    const fs::path relative = path.lexically_normal().lexically_relative(log.root());
    if (relative.empty() || *relative.begin() == "..") return {};
    return relative.generic_string();
}

// When the link can't be read the path is empty, which below() takes as outside the root, so the
// call is made without being noted.
fs::path pathOf(int fd) {
    std::error_code error;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
}

// Follows the rules of the *at calls: an absolute name ignores the folder, AT_FDCWD means the
// current directory, and any other folder is an open descriptor.
fs::path pathAt(int folder, const char* name) {
    if (name[0] == '/') return name;
    if (folder == AT_FDCWD) {
        std::error_code error;
        return fs::current_path(error) / name;
    }
    return pathOf(folder) / name;
}

// Makes `call` unless the log says it fails, and notes it with its result. `made` returns the
// call's result (negative on failure, errno set); `path` names the file, asked only while a log
// is on.
template <typename Result, typename Path, typename Made>
Result watched(DiskCall kind, Path&& path, DiskCallSeen seen, Made&& made) {
    DiskCallLog* log = DiskCallLog::active();
    if (!log || noting) return made();
    noting = true;
    // The path is worked out before the call is made, since a rename or removal would leave
    // nothing under the old name.
    seen.path = below(*log, path());
    if (seen.path.empty()) {
        noting = false;
        return made();
    }
    seen.call = kind;
    Result result;
    // A planned fault replaces the call: the disk stays untouched and the caller sees -1 and
    // errno, as from a real failure.
    if (const int fault = log->faultFor(kind, seen.path)) {
        result = -1;
        errno = fault;
    } else {
        // The flag is down only around the real call, so a watched call made from inside it is
        // noted in its own right, ahead of the outer one.
        noting = false;
        result = made();
        noting = true;
    }
    // errno is saved at once because noting and the listener may overwrite it; it is put back
    // before returning.
    const int error = errno;
    seen.error = result < 0 ? error : 0;
    // A write records what was really written, which may be less than asked. A resize keeps the
    // requested length, even when it fails.
    if (kind == DiskCall::Write) seen.size = result < 0 ? 0 : static_cast<std::uint64_t>(result);
    log->note(std::move(seen));
    noting = false;
    errno = error;
    return result;
}

DiskCallSeen at(std::uint64_t offset, std::uint64_t size = 0) {
    DiskCallSeen seen{};
    seen.offset = offset;
    seen.size = size;
    return seen;
}

// fsync and fdatasync take files and folders alike, so the descriptor's type decides the kind. If
// fstat fails, it counts as a file flush.
DiskCall flushOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? DiskCall::FolderFlush : DiskCall::FileFlush;
}

}  // namespace

extern "C" {

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return watched<ssize_t>(DiskCall::Write, [&] { return pathOf(fd); }, at(static_cast<std::uint64_t>(offset)),
                            [&] { return real(fd, data, size, offset); });
}

// The 64-bit names are separate symbols, and large-file builds may bind to them, so each needs its
// own wrapper.
ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return watched<ssize_t>(DiskCall::Write, [&] { return pathOf(fd); }, at(static_cast<std::uint64_t>(offset)),
                            [&] { return real(fd, data, size, offset); });
}

// A gathered write is one Write entry whose size is the total over its parts.
ssize_t pwritev(int fd, const struct iovec* parts, int count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const iovec*, int, off_t)>("pwritev");
    return watched<ssize_t>(DiskCall::Write, [&] { return pathOf(fd); }, at(static_cast<std::uint64_t>(offset)),
                            [&] { return real(fd, parts, count, offset); });
}

ssize_t pwritev64(int fd, const struct iovec* parts, int count, off64_t offset) {
    static const auto real = next<ssize_t (*)(int, const iovec*, int, off64_t)>("pwritev64");
    return watched<ssize_t>(DiskCall::Write, [&] { return pathOf(fd); }, at(static_cast<std::uint64_t>(offset)),
                            [&] { return real(fd, parts, count, offset); });
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    // Leaves early so that the extra lseek is made only when the call may be noted.
    if (!DiskCallLog::active() || noting) return real(fd, data, size);
    // The position must be read before the write moves it. A descriptor that can't seek gives -1,
    // recorded as 0.
    const off_t offset = ::lseek(fd, 0, SEEK_CUR);
    return watched<ssize_t>(DiskCall::Write, [&] { return pathOf(fd); }, at(offset < 0 ? 0 : static_cast<std::uint64_t>(offset)),
                            [&] { return real(fd, data, size); });
}

int ftruncate(int fd, off_t length) noexcept {
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    return watched<int>(DiskCall::Resize, [&] { return pathOf(fd); }, at(0, static_cast<std::uint64_t>(length)), [&] { return real(fd, length); });
}

int ftruncate64(int fd, off64_t length) noexcept {
    static const auto real = next<int (*)(int, off64_t)>("ftruncate64");
    return watched<int>(DiskCall::Resize, [&] { return pathOf(fd); }, at(0, static_cast<std::uint64_t>(length)), [&] { return real(fd, length); });
}

int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    if (!DiskCallLog::active() || noting) return real(fd);
    // The kind is settled before watched() runs, because faults are matched and counted by kind.
    return watched<int>(flushOf(fd), [&] { return pathOf(fd); }, at(0), [&] { return real(fd); });
}

int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    if (!DiskCallLog::active() || noting) return real(fd);
    return watched<int>(flushOf(fd), [&] { return pathOf(fd); }, at(0), [&] { return real(fd); });
}

int rename(const char* from, const char* to) noexcept {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    DiskCallSeen seen = at(0);
    // The entry is filed under the old name; `to` stays empty when the new name lies outside the
    // root.
    if (DiskCallLog* log = DiskCallLog::active()) seen.to = below(*log, pathAt(AT_FDCWD, to));
    return watched<int>(DiskCall::Rename, [&] { return pathAt(AT_FDCWD, from); }, seen, [&] { return real(from, to); });
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    DiskCallSeen seen = at(0);
    if (DiskCallLog* log = DiskCallLog::active()) seen.to = below(*log, pathAt(toFolder, to));
    return watched<int>(DiskCall::Rename, [&] { return pathAt(fromFolder, from); }, seen, [&] { return real(fromFolder, from, toFolder, to); });
}

// The flags go to the real call but not into the log; a rename refused because the target exists
// shows up by its error.
int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    DiskCallSeen seen = at(0);
    if (DiskCallLog* log = DiskCallLog::active()) seen.to = below(*log, pathAt(toFolder, to));
    return watched<int>(DiskCall::Rename, [&] { return pathAt(fromFolder, from); }, seen,
                        [&] { return real(fromFolder, from, toFolder, to, flags); });
}

int link(const char* from, const char* to) noexcept {
    static const auto real = next<int (*)(const char*, const char*)>("link");
    DiskCallSeen seen = at(0);
    if (DiskCallLog* log = DiskCallLog::active()) seen.to = below(*log, pathAt(AT_FDCWD, to));
    return watched<int>(DiskCall::Link, [&] { return pathAt(AT_FDCWD, from); }, seen, [&] { return real(from, to); });
}

int unlink(const char* name) noexcept {
    static const auto real = next<int (*)(const char*)>("unlink");
    return watched<int>(DiskCall::Remove, [&] { return pathAt(AT_FDCWD, name); }, at(0), [&] { return real(name); });
}

// With AT_REMOVEDIR this deletes a folder, and it is noted as Remove just like a file.
int unlinkat(int folder, const char* name, int flags) noexcept {
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    return watched<int>(DiskCall::Remove, [&] { return pathAt(folder, name); }, at(0), [&] { return real(folder, name, flags); });
}

int rmdir(const char* name) noexcept {
    static const auto real = next<int (*)(const char*)>("rmdir");
    return watched<int>(DiskCall::Remove, [&] { return pathAt(AT_FDCWD, name); }, at(0), [&] { return real(name); });
}

// Watched by itself, since the library may do the deletion by internal calls that never bind to
// the wrappers above.
int remove(const char* name) noexcept {
    static const auto real = next<int (*)(const char*)>("remove");
    return watched<int>(DiskCall::Remove, [&] { return pathAt(AT_FDCWD, name); }, at(0), [&] { return real(name); });
}

}  // extern "C"
