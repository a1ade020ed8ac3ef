#include "core/record_file.h"

#include "core/disk_gate.h"
#include "core/file_create_fault.h"
#include "core/file_io.h"
#include "core/form_reads.h"
#include "core/incomplete_files.h"
#include "core/part_record_set_aside.h"
#include "core/paths.h"
#include "core/read_only_data.h"
#include "core/save_journal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace core {
namespace {

FileCreateFaultHook createFaultHook = nullptr;

// The injected failure of an open that may create `file`, when a hook is set.
std::error_code createFault(const std::filesystem::path& file) { return createFaultHook ? createFaultHook(file) : std::error_code(); }

// True when `file` lies below the data root: only there may an open create it.
bool belowDataRoot(const std::filesystem::path& file) {
    const std::filesystem::path relative = file.lexically_normal().lexically_relative(dataRoot().lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

// Read-only data: a missing file of an existing folder, or of Params, which every start makes,
// reads as the empty file the program would have made, without making it. An empty file of memory
// alone stands in for it.
int emptyStandIn(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::filesystem::path folder = file.parent_path();
    const bool madeAtStart = folder.lexically_normal() == paramsDir().lexically_normal();
    if (!madeAtStart && !std::filesystem::is_directory(folder, ignored)) {
        errno = ENOENT;
        return -1;
    }
    return ::memfd_create("borv-empty", MFD_CLOEXEC);
}

// Opened only to read (the file, or the data, may not be written): a folder is refused as opening
// it to write would refuse it, so the person is told the same whichever way the file was opened.
int openForReading(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

}  // namespace

std::int64_t recordCount(std::uint64_t length, std::size_t recordLength) {
    if (recordLength == 0) return 0;
    return static_cast<std::int64_t>(length / recordLength);
}

RecordFile RecordFile::open(const std::filesystem::path& base, const std::filesystem::path& relative,
                            std::size_t recordLength) {
    RecordFile file;
    file.path_ = resolvePath(base, relative);
    file.recordLength_ = recordLength;
    if (recordLength == 0) {
        file.error_ = std::make_error_code(std::errc::invalid_argument);
        return file;
    }
    // A path leaving the data root opens only a file that is there (no save may store it); data
    // opened read-only makes no file either: the disk gate refuses it.
    const int create = belowDataRoot(file.path_) ? O_CREAT : 0;
    if (create && !dataReadOnly() && (file.error_ = createFault(file.path_))) return file;
    int fd = openFile(file.path_, O_RDWR | create | O_CLOEXEC, 0666);
    file.writable_ = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = openForReading(file.path_);
    if (fd < 0 && errno == ENOENT && create && dataReadOnly()) fd = emptyStandIn(file.path_);
    // Read-only data: a write joins its save as ever, and the save is refused whole, saying why.
    if (fd >= 0 && dataReadOnly()) file.writable_ = true;
    if (fd < 0) {
        file.error_ = lastSystemError();
        // Another window deleted what the form read (the file, or its election's folder): the form
        // is told so, as a save over a changed file is, and loads again, instead of a disk error.
        if (refuseChangedSave()) file.error_ = changedInAnotherWindow();
        return file;
    }
    file.fd_ = fd;
    return file;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      recordLength_(other.recordLength_),
      writable_(other.writable_),
      error_(std::move(other.error_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        recordLength_ = other.recordLength_;
        writable_ = other.writable_;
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
    noteFileRead(path_);
    if (const StagedSave* save = StagedSave::current(); fd_ >= 0 && save && save->touches(path_)) return save->length(path_);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::int64_t RecordFile::recordCount() const {
    const std::uint64_t bytes = length();
    if (recordLength_ != 0 && bytes % recordLength_ != 0) noteIncompleteFile(path_);
    return core::recordCount(bytes, recordLength_);
}

bool RecordFile::checkRecord(std::int64_t n, std::size_t size) {
    if (fd_ < 0) {
        if (!error_) error_ = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    const auto maxRecord = std::numeric_limits<off_t>::max() / static_cast<off_t>(recordLength_);
    if (size != recordLength_ || n < 1 || n > maxRecord) {
        error_ = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    return true;
}

ReadResult RecordFile::read(std::int64_t n, Bytes record) {
    std::memset(record.data(), 0, record.size());
    noteFileRead(path_);
    if (!checkRecord(n, record.size())) return ReadResult::Failed;
    const auto start = static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
    std::size_t got = 0;
    if (StagedSave* save = StagedSave::current(); save && save->touches(path_)) {
        got = save->read(path_, static_cast<std::uint64_t>(start), record);
    } else if (std::error_code error = readAt(fd_, record.data(), record.size(), static_cast<std::uint64_t>(start), got)) {
        error_ = error;
        std::memset(record.data(), 0, record.size());
        return ReadResult::Failed;
    }
    if (got == record.size()) return ReadResult::Complete;
    keepWhole(record, got);
    return ReadResult::PastEnd;
}

std::optional<std::size_t> RecordFile::readPart(std::int64_t n, Bytes record) {
    std::memset(record.data(), 0, record.size());
    if (!checkRecord(n, record.size())) return std::nullopt;
    const std::uint64_t start = static_cast<std::uint64_t>(n - 1) * recordLength_;
    const std::uint64_t bytes = length();
    if (bytes <= start || bytes - start >= recordLength_) return 0;
    std::size_t got = 0;
    if (StagedSave* save = StagedSave::current(); save && save->touches(path_)) {
        got = save->read(path_, start, record);
    } else if (std::error_code error = readAt(fd_, record.data(), record.size(), start, got)) {
        error_ = error;
        std::memset(record.data(), 0, record.size());
        return std::nullopt;
    }
    noteIncompleteFile(path_);
    return got;
}

std::size_t RecordFile::keepWhole(Bytes block, std::size_t got) const {
    const std::size_t whole = got - got % recordLength_;
    if (whole != got) noteIncompleteFile(path_);
    std::memset(block.data() + whole, 0, block.size() - whole);
    return whole;
}

bool RecordFile::refusePartRecord(std::uint64_t start, std::uint64_t size) {
    const std::uint64_t length = this->length();
    const std::uint64_t part = length % recordLength_;
    if (part == 0 || start + size <= length - part) return false;
    noteIncompleteFile(path_);
    StagedSave* save = StagedSave::current();
    // Set aside, the part leaves the file in this same save, and the write goes on over whole
    // records only.
    error_ = setAsidePartRecord(path_, part);
    if (!error_) error_ = save->resize(path_, length - part);
    if (!error_) return false;
    // A save that goes on without this record would store the rest of it half done.
    save->fail(error_, path_);
    return true;
}

bool RecordFile::stagedInSave() const {
    const StagedSave* save = StagedSave::current();
    return fd_ >= 0 && save && save->touches(path_);
}

ConstBytes RecordFile::stagedRecords(std::int64_t first, std::int64_t last) {
    noteFileRead(path_);
    if (!checkRecord(first, recordLength_) || last < first) return {};
    const auto start = static_cast<std::uint64_t>(first - 1) * recordLength_;
    const std::uint64_t wanted = static_cast<std::uint64_t>(last - first + 1) * recordLength_;
    const ConstBytes run = StagedSave::current()->view(path_, start, static_cast<std::size_t>(std::min<std::uint64_t>(wanted, SIZE_MAX)));
    return run.first(run.size() / recordLength_ * recordLength_);
}

std::optional<std::size_t> RecordFile::readBlock(std::int64_t first, Bytes block) {
    noteFileRead(path_);
    const std::int64_t records = static_cast<std::int64_t>(block.size() / recordLength_);
    if (!checkRecord(first, recordLength_) || !checkRecord(first + records - 1, recordLength_)) {
        std::memset(block.data(), 0, block.size());
        return std::nullopt;
    }
    const auto start = static_cast<off_t>(first - 1) * static_cast<off_t>(recordLength_);
    if (StagedSave* save = StagedSave::current(); save && save->touches(path_))
        return keepWhole(block, save->read(path_, static_cast<std::uint64_t>(start), block));
    std::size_t got = 0;
    if (std::error_code error = readAt(fd_, block.data(), block.size(), static_cast<std::uint64_t>(start), got)) {
        error_ = error;
        std::memset(block.data(), 0, block.size());
        return std::nullopt;
    }
    return keepWhole(block, got);
}

bool RecordFile::write(std::int64_t n, ConstBytes record) {
    if (!checkRecord(n, record.size())) return false;
    if (!writable_) {
        error_ = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    const auto start = static_cast<std::uint64_t>(n - 1) * recordLength_;
    // Inside a save the record is staged with the rest of it; alone it is a save of its own.
    std::optional<SaveTransaction> single;
    if (!StagedSave::current()) single.emplace();
    if (refusePartRecord(start, record.size())) return false;
    error_ = StagedSave::current()->write(path_, start, record);
    if (!error_ && single) error_ = single->commit();
    return !error_;
}

void setFileCreateFaultHook(FileCreateFaultHook hook) { createFaultHook = hook; }

}  // namespace core
