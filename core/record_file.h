#pragma once
// Files of fixed-length records numbered from 1, opened for random access by record number.
// Several handles may be open on one file at once (the forms keep their own), so nothing is
// cached: every count asks the file system for the current length.
#include "core/record_bytes.h"
#include "core/save_journal.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace core {

// The one way the program turns a file length into a number of records: the whole records it
// holds. A trailing part of a record, whatever its length, is no record: no walk reaches it, no
// read hands it out (it reads as zeros, and the file is noted as incomplete, incomplete_files.h),
// and no write reaches it: a save that would write over it or past it asks the person to set it
// aside first (part_record_set_aside.h), so that nothing is stored over bytes that were never
// read. The next record goes after the whole records: into the part's place once it is set aside.
std::int64_t recordCount(std::uint64_t length, std::size_t recordLength);
// Any byte at all: the part of a file of one record may still hold whole fields
// (part_record_fields.h). Whether a file holds data is whether it holds a whole record.
constexpr bool holdsBytes(std::uint64_t length) { return length > 0; }

enum class ReadResult {
    Complete,  // the whole record was in the file
    PastEnd,   // the record lies wholly or partly past the end (no record): it reads as zeros
    Failed,    // the file is not open, the record number or size is wrong, or the read failed
};

class RecordFile {
public:
    // Opens `relative` below `base`, every component matched through the name resolver, for
    // records of `recordLength` bytes. A missing file in an existing folder is created empty (with
    // the data opened read-only it reads as empty and is not made); in a missing folder the open
    // fails, and error() says why. A file that may only be read
    // is opened for reading, and writes to it fail.
    static RecordFile open(const std::filesystem::path& base, const std::filesystem::path& relative,
                           std::size_t recordLength);

    RecordFile() = default;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    bool isOpen() const { return fd_ >= 0; }
    void close();
    const std::filesystem::path& path() const { return path_; }
    std::size_t recordLength() const { return recordLength_; }
    // The last failure of open, read or write; with path() it names what could not be done.
    std::error_code error() const { return error_; }

    // Current length in bytes; 0 for a file that is not open.
    std::uint64_t length() const;
    // The whole records the file holds; a file holding a record only in part is noted as
    // incomplete here too, since a walk up to this count never reads that part.
    std::int64_t recordCount() const;
    // True when the file holds a whole record: a part alone is no data, and is noted as above.
    bool holdsData() const { return recordCount() > 0; }
    // True when the file holds any byte: only for a file of one record, whose part a form reads
    // through readHeldRecord() for the fields it holds whole.
    bool holdsBytes() const { return core::holdsBytes(length()); }
    // True when the file holds bytes but no whole record: a part, which no reader but the form
    // editing the file takes for one (part_record_fields.h).
    bool holdsOnlyAPart() const { return holdsBytes() && !holdsData(); }

    // Record n into `record`, whose size must be the record length. On PastEnd and on Failed the
    // whole record is zeros.
    ReadResult read(std::int64_t n, Bytes record);
    // The bytes the file holds of record n, which it holds only in part (a file of one record cut
    // short, whose whole fields a form may still show, part_record_fields.h): how many were read
    // into `record`, zeros after them; 0 for a record it holds whole or not at all, none when the
    // read failed. The file is noted as incomplete.
    std::optional<std::size_t> readPart(std::int64_t n, Bytes record);
    // Writes record n whole; a record beyond the end lengthens the file, records in between
    // reading as zeros. Returns false, with error() set, when the record was not written; a write
    // over or past a record the file holds only in part is refused (incompleteRecordError()), and
    // fails the save it joins, unless the person sets the part aside when asked: the save then
    // takes it out of the file and the record is written after the whole records.
    bool write(std::int64_t n, ConstBytes record);
    // Writes after the last whole record: over a record the file holds only in part, which the
    // person is first asked to set aside (refused otherwise, as write() is).
    bool append(ConstBytes record) { return write(recordCount() + 1, record); }

    // The walk of a whole file or a run of records: records `first` to `last` read in large blocks
    // (not one system call a record), each handed to `visit(n, record, result)` exactly as read(n)
    // would give it: Complete, PastEnd with zeros past the end, Failed with zeros. `visit` returns
    // false to end the walk early. Inside a save that has staged the file the records are handed
    // where they are staged: a write made by `visit` may show in the bytes it was handed.
    template <typename Visit>
        requires std::invocable<Visit&, std::int64_t, ConstBytes, ReadResult>
    void forEachRecord(std::int64_t first, std::int64_t last, Visit&& visit);

    // Changes records `first` to `last` where they are staged, as one save (joining the open one):
    // each is handed to `edit(n, record)`, which reads record.bytes() and changes what it must with
    // record.put(), and returns false to end the walk. Only the bytes put that differ are written;
    // a run reaching a record the file holds only in part is refused whole, as write() would.
    // Returns false, with error() set, when the records could not be read or the save failed.
    template <typename Edit>
        requires std::invocable<Edit&, std::int64_t, StagedSave::RecordEdit&>
    bool editRecords(std::int64_t first, std::int64_t last, Edit&& edit);

    template <std::size_t N>
    ReadResult read(std::int64_t n, FixedRecord<N>& record) { return read(n, record.span()); }
    // A file of one record (a layout naming its fields) is read through readFirstRecord() or
    // readHeldRecord() (part_record_fields.h), which tell a part of the record from the record:
    // read() would hand a part over as zeros, and the zeros would be taken for amounts.
    template <typename R>
        requires requires { R::fieldNames; }
    ReadResult read(std::int64_t n, R& record) = delete;
    template <std::size_t N>
    bool write(std::int64_t n, const FixedRecord<N>& record) { return write(n, record.span()); }
    template <std::size_t N>
    bool append(const FixedRecord<N>& record) { return append(record.span()); }

private:
    bool checkRecord(std::int64_t n, std::size_t size);
    // True when the open save has staged this file: its records are read from there.
    bool stagedInSave() const;
    // Whole records from `first` (up to `last`) lying in one piece where the open save staged them;
    // none when record `first` does not (it crosses two pieces, or lies past the end).
    ConstBytes stagedRecords(std::int64_t first, std::int64_t last);
    // Records from `first` into `block` (a whole number of records, zeros past what was read); the bytes read,
    // or no value, with error() set, when the read failed.
    std::optional<std::size_t> readBlock(std::int64_t first, Bytes block);
    // Zeros in `block` (read from the start of a record) past the whole records of the `got` bytes
    // read, noting the file when a record was there only in part; returns the bytes kept.
    std::size_t keepWhole(Bytes block, std::size_t got) const;
    // True, with error() set, when bytes [start, start + size) would reach a record the file holds
    // only in part and the person did not set that part aside (part_record_set_aside.h); set
    // aside, the open save has taken it out of the file. Called with a save open.
    bool refusePartRecord(std::uint64_t start, std::uint64_t size);

    int fd_ = -1;
    std::filesystem::path path_;
    std::size_t recordLength_ = 0;
    bool writable_ = false;
    std::error_code error_;
};

template <typename Visit>
    requires std::invocable<Visit&, std::int64_t, ConstBytes, ReadResult>
void RecordFile::forEachRecord(std::int64_t first, std::int64_t last, Visit&& visit) {
    if (first < 1 || last < first || recordLength_ == 0) return;
    if (stagedInSave()) {
        std::vector<std::uint8_t> one(recordLength_);
        for (std::int64_t n = first; n <= last;) {
            const ConstBytes run = stagedRecords(n, last);
            if (run.empty()) {
                const ReadResult result = read(n, one);
                if (!visit(n, ConstBytes(one), result)) return;
                ++n;
                continue;
            }
            for (std::size_t at = 0; at < run.size(); at += recordLength_, ++n)
                if (!visit(n, run.subspan(at, recordLength_), ReadResult::Complete)) return;
        }
        return;
    }
    constexpr std::size_t kBlockBytes = 1 << 20;
    const std::int64_t perBlock = static_cast<std::int64_t>(std::max<std::size_t>(1, kBlockBytes / recordLength_));
    std::vector<std::uint8_t> block;
    for (std::int64_t start = first; start <= last; start += perBlock) {
        const std::int64_t records = std::min(perBlock, last - start + 1);
        block.resize(static_cast<std::size_t>(records) * recordLength_);
        const std::optional<std::size_t> got = readBlock(start, block);
        for (std::int64_t i = 0; i < records; ++i) {
            const std::size_t offset = static_cast<std::size_t>(i) * recordLength_;
            const ReadResult result = !got ? ReadResult::Failed
                : *got >= offset + recordLength_ ? ReadResult::Complete : ReadResult::PastEnd;
            if (!visit(start + i, ConstBytes(block).subspan(offset, recordLength_), result)) return;
        }
    }
}

template <typename Edit>
    requires std::invocable<Edit&, std::int64_t, StagedSave::RecordEdit&>
bool RecordFile::editRecords(std::int64_t first, std::int64_t last, Edit&& edit) {
    if (!checkRecord(first, recordLength_)) return false;
    if (last < first) return true;
    if (!checkRecord(last, recordLength_)) return false;
    if (!writable_) {
        error_ = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    SaveTransaction save;
    if (refusePartRecord(static_cast<std::uint64_t>(first - 1) * recordLength_,
                         static_cast<std::uint64_t>(last - first + 1) * recordLength_))
        return false;
    error_ = StagedSave::current()->editRecords(
        path_, static_cast<std::uint64_t>(first - 1) * recordLength_, recordLength_, static_cast<std::uint64_t>(last - first + 1),
        [&](std::uint64_t index, StagedSave::RecordEdit& record) { return edit(first + static_cast<std::int64_t>(index), record); });
    if (!error_) error_ = save.commit();
    return !error_;
}

// A record layout: a struct deriving from FixedRecord<N> with its fields.
template <typename R>
concept RecordLayout = std::derived_from<R, FixedRecord<R::kSize>>;

// Record 1 of a file of one record whose fields are named end to end; of a record held only in
// part, the fields held whole are kept (part_record_fields.h).
ReadResult readOneRecord(RecordFile& file, Bytes record, std::span<const FieldName> fields);

// Read-modify-write of record n: the record as stored (zeros where it lies past the end) is
// handed to `patch`, which sets the fields its writer owns; every other byte goes back as it
// was, and of a file of one record cut short, every field it holds whole. Returns false when the
// record could not be read or written back (a record the file holds only in part is never
// written unless the person sets the part aside).
template <RecordLayout R, typename Patch>
    requires std::invocable<Patch&, R&>
bool patchRecord(RecordFile& file, std::int64_t n, Patch&& patch) {
    R record;
    ReadResult read;
    if constexpr (requires { R::fieldNames; })
        read = n == 1 ? readOneRecord(file, record.span(), R::fieldNames) : file.read(n, record.span());
    else read = file.read(n, record);
    if (read == ReadResult::Failed) return false;
    patch(record);
    return file.write(n, record);
}

}  // namespace core
