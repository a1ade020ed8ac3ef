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

namespace fs = std::filesystem;

namespace core {
namespace {

// Room for the save to pad a new content to whole pages, so that its pages take it as it is.
constexpr std::size_t kPadding = 4096;

}  // namespace

RewriteAndSwap::RewriteAndSwap(std::vector<SwapTarget> targets) : save_(std::make_unique<SaveTransaction>()) {
    for (SwapTarget& target : targets) {
        Pending pending{std::move(target), {}, {}, 0, false, {}};
        const SwapTarget& t = pending.target;
        if (t.recordLength == 0 || !isSingleName(t.name) || !isSingleName(t.temporaryName) ||
            sameName(t.name, t.temporaryName)) {
            fail(std::make_error_code(std::errc::invalid_argument), t.folder / t.name);
        } else {
            const fs::path file = resolveName(t.folder, t.name);
            std::error_code ignored;
            pending.existed = fs::exists(fs::symlink_status(file, ignored));
            StagedSave& staged = *StagedSave::current();
            pending.original = staged.whole(file);
            std::error_code error = staged.error();
            if (!error && pending.original.size() != staged.length(file)) {
                error = staged.load(file, pending.copy);
                pending.original = pending.copy;
            }
            if (error) {
                fail(error, t.folder / t.name);
            } else if (const std::size_t part = pending.original.size() % t.recordLength; part != 0) {
                // Rewritten whole, a record held only in part would be dropped: the file is told,
                // and the swap stores nothing unless the person sets the file aside first, as it
                // is. The rewrite reads the whole records only, as every form counted them.
                noteIncompleteFile(file);
                pending.original = pending.original.first(pending.original.size() - part);
                pending.partBytes = part;
            }
            // The new content is about as long as the old: one buffer, sized once.
            pending.replacement.reserve(pending.original.size() + t.recordLength + kPadding);
        }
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
    return static_cast<std::size_t>(core::recordCount(p.original.size(), p.target.recordLength));
}

Record RewriteAndSwap::record(std::size_t target, std::size_t number) const {
    const Pending& p = pending_.at(target);
    Record result(p.target.recordLength, 0);
    if (number == 0 || number > recordCount(target)) return result;
    const std::size_t start = (number - 1) * p.target.recordLength;
    if (start >= p.original.size()) return result;
    const std::size_t available = std::min(result.size(), p.original.size() - start);
    std::copy_n(p.original.begin() + static_cast<std::ptrdiff_t>(start), available, result.begin());
    return result;
}

Record RewriteAndSwap::heldRecord(std::size_t target, std::span<const FieldName> fields) const {
    if (recordCount(target) >= 1) return record(target, 1);
    const Pending& p = pending_.at(target);
    Record result(p.target.recordLength, 0);
    // The part lies just past the whole records (none here): where the original ends.
    const std::uint8_t* part = p.original.data() + p.original.size();
    std::copy_n(part, wholeFieldBytes(fields, p.partBytes), result.begin());
    return result;
}

void RewriteAndSwap::expectRecords(std::size_t target, std::size_t records) {
    Pending& p = pending_.at(target);
    p.replacement.reserve(records * p.target.recordLength + kPadding);
}

void RewriteAndSwap::write(std::size_t target, std::span<const std::uint8_t> record) {
    Pending& p = pending_.at(target);
    if (record.size() != p.target.recordLength) {
        fail(std::make_error_code(std::errc::invalid_argument), p.target.folder / p.target.name);
        return;
    }
    p.replacement.insert(p.replacement.end(), record.begin(), record.end());
}

std::error_code RewriteAndSwap::swap() {
    if (error_) return error_;
    if (swapped_) return fail(std::make_error_code(std::errc::operation_not_permitted), {});
    swapped_ = true;
    // Asked only now that the rewrite is built and about to be stored: a change the form gave up
    // on asks nothing.
    for (const Pending& p : pending_)
        if (p.partBytes != 0)
            if (std::error_code refused = setAsidePartRecord(resolveName(p.target.folder, p.target.name), p.partBytes))
                return fail(refused, p.target.folder / p.target.name);
    for (Pending& p : pending_) {
        const fs::path target = resolveName(p.target.folder, p.target.name);
        if (std::error_code error = StagedSave::current()->replace(target, std::move(p.replacement)))
            return fail(error, target);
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
