#include "core/record_file.h"

#include "core/paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace core {
namespace {

std::string describe(const std::filesystem::path& path, const char* what, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

}  // namespace

std::int64_t wholeRecordCount(std::uint64_t length, std::size_t recordLength) {
    if (recordLength == 0) return 0;
    return static_cast<std::int64_t>(length / recordLength);
}

std::int64_t roundedRecordCount(std::uint64_t length, std::size_t recordLength) {
    if (recordLength == 0) return 0;
    std::uint64_t quotient = length / recordLength;
    const std::uint64_t twiceRest = 2 * (length % recordLength);
    if (twiceRest > recordLength || (twiceRest == recordLength && quotient % 2 == 1)) ++quotient;
    return static_cast<std::int64_t>(quotient);
}

double exactRecordQuotient(std::uint64_t length, std::size_t recordLength) {
    if (recordLength == 0) return 0.0;
    return static_cast<double>(length) / static_cast<double>(recordLength);
}

RecordFile RecordFile::open(const std::filesystem::path& base, const std::filesystem::path& relative,
                            std::size_t recordLength) {
    RecordFile file;
    file.path_ = resolvePath(base, relative);
    file.recordLength_ = recordLength;
    if (recordLength == 0) {
        file.error_ = "cannot open " + file.path_.string() + ": record length 0";
        return file;
    }
    int fd = ::open(file.path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.error_ = describe(file.path_, "cannot open", errno);
        return file;
    }
    file.fd_ = fd;
    return file;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      recordLength_(other.recordLength_),
      error_(std::move(other.error_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        recordLength_ = other.recordLength_;
        error_ = std::move(other.error_);
    }
    return *this;
}

RecordFile::~RecordFile() { close(); }

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::uint64_t RecordFile::length() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

bool RecordFile::checkRecord(std::int64_t n, std::size_t size) {
    if (fd_ < 0) {
        error_ = error_.empty() ? "file not open: " + path_.string() : error_;
        return false;
    }
    if (size != recordLength_) {
        error_ = "wrong record size for " + path_.string();
        return false;
    }
    const auto maxRecord = std::numeric_limits<off_t>::max() / static_cast<off_t>(recordLength_);
    if (n < 1 || n > maxRecord) {
        error_ = "bad record number " + std::to_string(n) + " in " + path_.string();
        return false;
    }
    return true;
}

ReadResult RecordFile::read(std::int64_t n, Bytes record) {
    std::memset(record.data(), 0, record.size());
    if (!checkRecord(n, record.size())) return ReadResult::Failed;
    const auto start = static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
    std::size_t got = 0;
    while (got < record.size()) {
        const ssize_t r = ::pread(fd_, record.data() + got, record.size() - got, start + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            error_ = describe(path_, "cannot read", errno);
            std::memset(record.data(), 0, record.size());
            return ReadResult::Failed;
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got == record.size() ? ReadResult::Complete : ReadResult::PastEnd;
}

bool RecordFile::write(std::int64_t n, ConstBytes record) {
    if (!checkRecord(n, record.size())) return false;
    const auto start = static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
    std::size_t put = 0;
    while (put < record.size()) {
        const ssize_t w = ::pwrite(fd_, record.data() + put, record.size() - put, start + static_cast<off_t>(put));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            error_ = describe(path_, "cannot write", w < 0 ? errno : EIO);
            return false;
        }
        put += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace core
