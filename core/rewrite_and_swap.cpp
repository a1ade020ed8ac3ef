#include "core/rewrite_and_swap.h"

#include "core/paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// The whole content of `file`; a missing file reads as empty, as opening it would create it so.
std::error_code readWhole(const fs::path& file, std::vector<std::uint8_t>& content) {
    content.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? std::error_code() : lastError();
    std::uint8_t buffer[65536];
    std::error_code error;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = lastError();
        if (got <= 0) break;
        content.insert(content.end(), buffer, buffer + got);
    }
    ::close(fd);
    return error;
}

std::error_code writeAll(int fd, const std::vector<std::uint8_t>& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t put = ::write(fd, content.data() + done, content.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return lastError();
        done += static_cast<std::size_t>(put);
    }
    return {};
}

// Writes `content` into a temporary file made fresh for this run: whatever an earlier run left
// under that name is removed first, so none of its records can survive into the new content.
std::error_code writeFreshFile(const fs::path& folder, std::string_view name, const std::vector<std::uint8_t>& content,
                               const fs::path& original, fs::path& written) {
    std::error_code error;
    const fs::path stale = resolveName(folder, name);
    const fs::file_status status = fs::symlink_status(stale, error);
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
    if (fs::exists(status) && !fs::remove(stale, error)) return error;

    written = resolveName(folder, name);
    const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return lastError();
    // The new file keeps the permissions of the one it replaces.
    struct stat originalStat {};
    if (::stat(original.c_str(), &originalStat) == 0) ::fchmod(fd, originalStat.st_mode & 07777);
    error = writeAll(fd, content);
    if (!error && ::fsync(fd) != 0) error = lastError();
    if (::close(fd) != 0 && !error) error = lastError();
    if (error) ::unlink(written.c_str());
    return error;
}

// Makes the renames themselves durable; a folder that cannot be flushed still holds the new names.
void flushFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

RewriteAndSwap::RewriteAndSwap(std::vector<SwapTarget> targets) {
    for (SwapTarget& target : targets) {
        Pending pending{std::move(target), {}, {}};
        const SwapTarget& t = pending.target;
        if (t.recordLength == 0 || !isSingleName(t.name) || !isSingleName(t.temporaryName) ||
            sameName(t.name, t.temporaryName)) {
            fail(std::make_error_code(std::errc::invalid_argument), t.folder / t.name);
        } else {
            const fs::path file = resolveName(t.folder, t.name);
            std::error_code ignored;
            pending.existed = fs::exists(fs::symlink_status(file, ignored));
            if (std::error_code error = readWhole(file, pending.original)) fail(error, t.folder / t.name);
        }
        pending_.push_back(std::move(pending));
    }
}

std::error_code RewriteAndSwap::fail(std::error_code error, const fs::path& file) {
    if (!error_) {
        error_ = error;
        failedFile_ = file;
    }
    return error_;
}

std::size_t RewriteAndSwap::recordCount(std::size_t target) const {
    const Pending& p = pending_.at(target);
    const std::size_t length = p.target.recordLength;
    return length == 0 ? 0 : (p.original.size() + length - 1) / length;
}

Record RewriteAndSwap::record(std::size_t target, std::size_t number) const {
    const Pending& p = pending_.at(target);
    Record result(p.target.recordLength, 0);
    if (number == 0) return result;
    const std::size_t start = (number - 1) * p.target.recordLength;
    if (start < p.original.size()) {
        const std::size_t available = std::min(result.size(), p.original.size() - start);
        std::copy_n(p.original.begin() + static_cast<std::ptrdiff_t>(start), available, result.begin());
    }
    return result;
}

void RewriteAndSwap::write(std::size_t target, std::span<const std::uint8_t> record) {
    Pending& p = pending_.at(target);
    if (record.size() != p.target.recordLength) {
        fail(std::make_error_code(std::errc::invalid_argument), p.target.folder / p.target.name);
        return;
    }
    p.replacement.insert(p.replacement.end(), record.begin(), record.end());
}

std::size_t RewriteAndSwap::tornLength(std::size_t target) const {
    const Pending& p = pending_.at(target);
    return p.target.recordLength == 0 ? 0 : p.original.size() % p.target.recordLength;
}

void RewriteAndSwap::writeTorn(std::size_t target, std::span<const std::uint8_t> record) {
    const std::size_t torn = tornLength(target);
    if (torn == 0) return write(target, record);
    Pending& p = pending_.at(target);
    if (record.size() != p.target.recordLength) {
        fail(std::make_error_code(std::errc::invalid_argument), p.target.folder / p.target.name);
        return;
    }
    p.replacement.insert(p.replacement.end(), record.begin(), record.begin() + static_cast<std::ptrdiff_t>(torn));
}

std::error_code RewriteAndSwap::swap() {
    if (error_) return error_;
    if (swapped_) return fail(std::make_error_code(std::errc::operation_not_permitted), {});
    swapped_ = true;

    std::vector<fs::path> temporaries;
    const auto removeTemporaries = [&](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i) ::unlink(temporaries[i].c_str());
    };

    for (const Pending& p : pending_) {
        fs::path written;
        const fs::path target = resolveName(p.target.folder, p.target.name);
        if (std::error_code error = writeFreshFile(p.target.folder, p.target.temporaryName, p.replacement, target, written)) {
            removeTemporaries(0);
            return fail(error, target);
        }
        temporaries.push_back(written);
    }
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const fs::path target = resolveName(pending_[i].target.folder, pending_[i].target.name);
        if (::rename(temporaries[i].c_str(), target.c_str()) != 0) {
            const std::error_code error = lastError();
            removeTemporaries(i);
            fail(error, target);
            putBack(i);
            return error_;
        }
        flushFolder(pending_[i].target.folder);
    }
    return {};
}

void RewriteAndSwap::putBack(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Pending& p = pending_[i];
        const fs::path target = resolveName(p.target.folder, p.target.name);
        if (!p.existed) {
            if (::unlink(target.c_str()) != 0) failedFile_ = target;
            continue;
        }
        fs::path written;
        if (writeFreshFile(p.target.folder, p.target.temporaryName, p.original, target, written) ||
            ::rename(written.c_str(), target.c_str()) != 0) {
            if (!written.empty()) ::unlink(written.c_str());
            failedFile_ = target;
        }
    }
    if (count > 0) flushFolder(pending_[0].target.folder);
}

std::error_code removeRecord(const SwapTarget& target, std::size_t number) {
    RewriteAndSwap rewrite({target});
    if (rewrite.error()) return rewrite.error();
    const std::size_t count = rewrite.recordCount(0);
    if (number == 0 || number > count) return std::make_error_code(std::errc::invalid_argument);
    for (std::size_t r = 1; r <= count; ++r)
        if (r != number) rewrite.write(0, rewrite.record(0, r));
    return rewrite.swap();
}

std::error_code insertRecord(const SwapTarget& target, std::size_t position, std::span<const std::uint8_t> record) {
    RewriteAndSwap rewrite({target});
    if (rewrite.error()) return rewrite.error();
    const std::size_t count = rewrite.recordCount(0);
    if (position == 0 || position > count + 1) return std::make_error_code(std::errc::invalid_argument);
    for (std::size_t r = 1; r <= count + 1; ++r) {
        if (r == position) rewrite.write(0, record);
        if (r <= count) rewrite.write(0, rewrite.record(0, r));
    }
    return rewrite.swap();
}

}  // namespace core
