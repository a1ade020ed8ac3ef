#include "core/save_journal.h"

#include "core/file_io.h"
#include "core/kept_journal.h"
#include "core/form_reads.h"
#include "core/paths.h"
#include "core/read_only_data.h"
#include "core/save_commit.h"
#include "core/save_journal_file.h"

#include <fcntl.h>

namespace fs = std::filesystem;

namespace core {
namespace {

SaveTransaction* currentSave = nullptr;

// Whether the journal holds a save to look at; false for a missing or wiped journal, or a folder.
bool journalMarked(const fs::path& journal) {
    const OpenFile file(::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    std::uint8_t mark[8] = {};
    std::size_t got = 0;
    return file.isOpen() && !readAt(file.get(), mark, sizeof mark, 0, got) && journal::marked(mark, got);
}

}  // namespace

StagedSave* StagedSave::current() { return currentSave ? currentSave->staged_.get() : nullptr; }

std::error_code StagedSave::store() {
    if (error_) return error_;
    // A journal kept for the next start is never written over.
    if (journalKeptForNextStart() && !files_.empty()) {
        fail(keptJournalRefusal(), files_.begin()->second->path);
        return error_;
    }
    // Data opened read-only is never written: the save fails naming the first file it holds.
    if (dataReadOnly() && !files_.empty()) {
        fail(readOnlyRefusal(), files_.begin()->second->path);
        return error_;
    }
    return SaveCommit(*this).run();
}

// ---- the transaction ----

SaveTransaction::SaveTransaction() {
    if (currentSave) {
        outer_ = currentSave;
        return;
    }
    staged_ = std::make_unique<StagedSave>();
    currentSave = this;
}

SaveTransaction::~SaveTransaction() {
    if (outer_) {
        if (!finished_ && outer_->staged_)
            outer_->staged_->fail(std::make_error_code(std::errc::operation_canceled), {});
        return;
    }
    if (currentSave == this) currentSave = nullptr;
}

std::error_code SaveTransaction::commit() {
    if (outer_) {
        finished_ = true;
        return outer_->staged_->error();
    }
    if (finished_) return std::make_error_code(std::errc::operation_not_permitted);
    finished_ = true;
    // Reads during the store go to the disk, not to what is being stored.
    currentSave = nullptr;
    // A form stores nothing over files another window changed since it read them.
    if (const auto changed = refuseChangedSave()) staged_->fail(changedInAnotherWindow(), *changed);
    return staged_->store();
}

const fs::path& SaveTransaction::failedFile() const {
    return outer_ ? outer_->failedFile() : staged_->failedFile();
}

fs::path saveJournalPath() { return dataRoot() / journal::kFileName; }

bool saveJournalPending() { return journalMarked(saveJournalPath()); }

}  // namespace core
