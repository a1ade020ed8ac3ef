#include "core/rewrite_and_swap.h"

#include "core/file_io.h"
#include "core/incomplete_files.h"
#include "core/part_record_fields.h"
#include "core/part_record_set_aside.h"
#include "core/paths.h"
#include "core/disk_gate.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/save_recovery.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace fs = std::filesystem;

namespace core {
namespace {

// Room for the save to pad a new content to whole pages, so that its pages take it as it is.
constexpr std::size_t kPadding = 4096;
// A streamed file is read a window at a time and handed to the save a piece at a time. Read on
// from where it stood, the window keeps the half it read last, where the pieces handed on mostly
// lie: they are compared with what the file held there without reading it again.
constexpr std::size_t kWindow = 256 * 1024;
constexpr std::size_t kWindowKept = kWindow / 2;
constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

RewriteAndSwap::RewriteAndSwap(std::vector<SwapTarget> targets) : save_(std::make_unique<SaveTransaction>()) {
    for (SwapTarget& target : targets) {
        Pending pending;
        pending.target = std::move(target);
        const SwapTarget& t = pending.target;
        if (t.recordLength == 0 || !isSingleName(t.name) || !isSingleName(t.temporaryName) ||
            sameName(t.name, t.temporaryName)) {
            fail(std::make_error_code(std::errc::invalid_argument), t.folder / t.name);
            pending_.push_back(std::move(pending));
            continue;
        }
        pending.file = resolveName(t.folder, t.name);
        std::error_code ignored;
        pending.existed = fs::exists(fs::symlink_status(pending.file, ignored));
        StagedSave& staged = *StagedSave::current();
        std::size_t length = 0;
        // Only a save of its own is streamed: a save it joined may read the file again before it
        // stores, and a streamed file reads as nothing.
        const std::optional<std::uint64_t> streamed =
            pending.existed && !save_->joined() ? staged.beginStream(pending.file) : std::nullopt;
        if (streamed) {
            pending.streamed = true;
            length = static_cast<std::size_t>(*streamed);
            pending.window.resize(std::max(kWindow, t.recordLength));
            pending.piece.reserve(kPiece + t.recordLength);
        } else {
            pending.original = staged.whole(pending.file);
            std::error_code error = staged.error();
            if (!error && pending.original.size() != staged.length(pending.file)) {
                error = staged.load(pending.file, pending.copy);
                pending.original = pending.copy;
            }
            if (error) {
                fail(error, t.folder / t.name);
                pending_.push_back(std::move(pending));
                continue;
            }
            length = pending.original.size();
        }
        pending.wholeBytes = length;
        if (const std::size_t part = length % t.recordLength; part != 0) {
            // Rewritten whole, a record held only in part would be dropped: the file is told,
            // and the swap stores nothing unless the person sets the file aside first, as it
            // is. The rewrite reads the whole records only, as every form counted them.
            noteIncompleteFile(pending.file);
            pending.wholeBytes = length - part;
            pending.partBytes = part;
            if (!pending.streamed) pending.original = pending.original.first(pending.wholeBytes);
        }
        // The new content is about as long as the old: one buffer, sized once.
        if (!pending.streamed) pending.replacement.reserve(length + t.recordLength + kPadding);
        pending_.push_back(std::move(pending));
    }
}

RewriteAndSwap::~RewriteAndSwap() = default;

std::error_code RewriteAndSwap::fail(std::error_code error, const fs::path& file) {
    if (!error_) {
        error_ = error;
        failedFile_ = file;
    }
    return error_;
}

std::size_t RewriteAndSwap::recordCount(std::size_t target) const {
    const Pending& p = pending_.at(target);
    return static_cast<std::size_t>(core::recordCount(p.wholeBytes, p.target.recordLength));
}

Record RewriteAndSwap::record(std::size_t target, std::size_t number) const {
    const std::span<const std::uint8_t> bytes = recordBytes(target, number);
    return Record(bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> RewriteAndSwap::recordBytes(std::size_t target, std::size_t number) const {
    const Pending& p = pending_.at(target);
    const std::size_t length = p.target.recordLength;
    const std::size_t start = number == 0 ? p.wholeBytes : (number - 1) * length;
    // A record past the count, or the part of one held in part, reads as zeros.
    if (number == 0 || number > recordCount(target) || start + length > p.wholeBytes) {
        if (p.zeros.size() != length) p.zeros.assign(length, 0);
        return p.zeros;
    }
    if (!p.streamed) return p.original.subspan(start, length);
    // Records are mostly read one after another: the window moves on when one lies outside it. A
    // read that fails fails the save, and the swap tells it.
    if (start < p.windowAt || start + length > p.windowAt + p.windowHeld) {
        const std::size_t windowEnd = p.windowAt + p.windowHeld;
        std::size_t from = start, kept = 0;
        if (start >= p.windowAt && start <= windowEnd) {
            from = std::max(p.windowAt, start > kWindowKept ? start - kWindowKept : 0);
            kept = windowEnd - from;
            std::memmove(p.window.data(), p.window.data() + (from - p.windowAt), kept);
        }
        p.windowAt = from;
        const std::size_t wanted = std::min(p.window.size(), p.wholeBytes - from) - kept;
        p.windowHeld = kept + StagedSave::current()->readOriginal(p.file, from + kept, Bytes(p.window.data() + kept, wanted));
        if (start + length > p.windowAt + p.windowHeld) {
            if (p.zeros.size() != length) p.zeros.assign(length, 0);
            return p.zeros;
        }
    }
    return {p.window.data() + (start - p.windowAt), length};
}

Record RewriteAndSwap::heldRecord(std::size_t target, std::span<const FieldName> fields) const {
    if (recordCount(target) >= 1) return record(target, 1);
    const Pending& p = pending_.at(target);
    Record result(p.target.recordLength, 0);
    // The part lies just past the whole records (none here).
    const std::size_t held = wholeFieldBytes(fields, p.partBytes);
    if (p.streamed)
        StagedSave::current()->readOriginal(p.file, p.wholeBytes, Bytes(result.data(), held));
    else
        std::copy_n(p.original.data() + p.wholeBytes, held, result.begin());
    return result;
}

void RewriteAndSwap::expectRecords(std::size_t target, std::size_t records) {
    Pending& p = pending_.at(target);
    if (!p.streamed) p.replacement.reserve(records * p.target.recordLength + kPadding);
}

void RewriteAndSwap::write(std::size_t target, std::span<const std::uint8_t> record) {
    Pending& p = pending_.at(target);
    if (record.size() != p.target.recordLength) {
        fail(std::make_error_code(std::errc::invalid_argument), p.target.folder / p.target.name);
        return;
    }
    if (!p.streamed) {
        p.replacement.insert(p.replacement.end(), record.begin(), record.end());
        return;
    }
    p.piece.insert(p.piece.end(), record.begin(), record.end());
    if (p.piece.size() >= kPiece) handOn(p);
}

void RewriteAndSwap::handOn(Pending& p) {
    if (p.piece.empty() || error_) return;
    // What the file held where the piece goes, where the window still holds it.
    ConstBytes held;
    if (p.handed >= p.windowAt && p.handed + p.piece.size() <= p.windowAt + p.windowHeld)
        held = ConstBytes(p.window.data() + (p.handed - p.windowAt), p.piece.size());
    const std::size_t size = p.piece.size();
    if (std::error_code error = StagedSave::current()->streamPiece(p.file, p.piece, held)) fail(error, p.file);
    p.handed += size;
}

std::error_code RewriteAndSwap::swap() {
    if (error_) return error_;
    if (swapped_) return fail(std::make_error_code(std::errc::operation_not_permitted), {});
    swapped_ = true;
    // Asked only now that the rewrite is built and about to be stored: a change the form gave up
    // on asks nothing.
    for (const Pending& p : pending_)
        if (p.partBytes != 0)
            if (std::error_code refused = setAsidePartRecord(p.file, p.partBytes))
                return fail(refused, p.target.folder / p.target.name);
    StagedSave& staged = *StagedSave::current();
    for (Pending& p : pending_) {
        if (p.streamed) {
            handOn(p);
            if (error_) return error_;
            if (std::error_code error = staged.endStream(p.file)) return fail(error, p.file);
        } else if (std::error_code error = staged.replace(p.file, std::move(p.replacement))) {
            return fail(error, p.file);
        }
    }
    if (std::error_code error = save_->commit()) return fail(error, save_->failedFile());
    // A rewrite joined to a larger save leaves the temporary names to that save's end.
    if (!StagedSave::current()) {
        for (const Pending& p : pending_) removeTemporaryFiles(p.target.folder, {p.target.temporaryName});
    }
    return {};
}

void removeTemporaryFiles(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<fs::path> left;
    for (const std::string& name : names) {
        const fs::path file = resolveName(folder, name);
        std::error_code ignored;
        const fs::file_status status = fs::symlink_status(file, ignored);
        if (fs::exists(status) && !fs::is_directory(status)) left.push_back(file);
    }
    if (left.empty()) return;
    settleSaveJournal();
    // A file that will not go is left as it is: the save it followed is stored all the same.
    for (const fs::path& file : left) {
        std::error_code ignored;
        removeEntry(file, ignored);
    }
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
