#include "core/save_commit.h"

#include "core/disk_gate.h"
#include "core/file_identity.h"
#include "core/file_io.h"
#include "core/kept_journal.h"
#include "core/form_reads.h"
#include "core/paths.h"
#include "core/save_journal_file.h"
#include "core/save_recovery.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace core {
namespace {

// A journal file longer than the save's journal by more than this is cut back to it.
constexpr std::uint64_t kJournalSlack = 1 << 20;
// A journal body this long is set on its way to the disk before its head is made; a shorter one
// goes with the flush.
constexpr std::uint64_t kJournalWrittenBackFrom = 1 << 20;


// A journal is emptied by wiping its mark in place: the file keeps its length, so the next save
// writing its journal over it changes no size the file system would have to flush.
std::error_code wipeJournalMark(int fd) {
    const std::uint8_t nothing[8] = {};
    return writeAt(fd, nothing, sizeof nothing, 0);
}

std::error_code clearJournal(int fd, const fs::path& journal) {
    if (std::error_code error = saveFaultAt(SaveStep::JournalRemove, journal)) return error;
    return wipeJournalMark(fd);
}

}  // namespace

SaveCommit::SaveCommit(StagedSave& save) : save_(save) {
    root_ = dataRoot().lexically_normal();
    if (!root_.has_filename()) root_ = root_.parent_path();
    journal_ = root_ / journal::kFileName;
}

std::error_code SaveCommit::run() {
    if (buildJournal() || changing_.empty()) return save_.error_;
    if (changedUnderneath()) return save_.error_;
    const bool journalled = !writeJournal();
    const std::error_code written = journalled ? writeFiles() : std::error_code();
    if (!journalled) return save_.error_;
    if (written) return undo(written);
    if (std::error_code error = wipeJournal()) return error;
    for (const File* f : changing_) countFileChange(f->path);
    return {};
}


std::error_code SaveCommit::failed(std::error_code error, const fs::path& file) {
    save_.fail(error, file);
    return save_.error_;
}

// What the journal can hold at most: a head for each file, and the old bytes of every change with
// the head of its extent (changes merged or gathered into runs take less).
std::size_t SaveCommit::journalBytesAtMost() const {
    constexpr std::size_t kFileHead = 128;   // besides its path: identity, lengths, fingerprint, count
    constexpr std::size_t kExtentHead = 20;  // where it lies and its length, as two varints
    std::size_t bytes = 0;
    for (const auto& [key, staged] : save_.files_) {
        const File& f = *staged;
        bytes += key.size() + kFileHead;
        for (const auto& [index, page] : f.pages)
            for (const File::Span& span : page.spans) bytes += span.to - span.from + kExtentHead;
        if (f.keptOnDisk < f.originalLength) bytes += static_cast<std::size_t>(f.originalLength - f.keptOnDisk) + kExtentHead;
    }
    return bytes;
}

// The journal: for each file that changes, the old bytes of the ranges that change and
// whatever lay past the bytes kept on disk, with the fingerprint of its new content.
std::error_code SaveCommit::buildJournal() {
    journalWriter_.expect(journalBytesAtMost());
    for (auto& [key, staged] : save_.files_) {
        File& f = *staged;
        f.forgetPages();
        // Pages only read are dropped: a page is written for its changes among the bytes kept on
        // disk, or for the bytes it holds past them.
        for (auto it = f.pages.begin(); it != f.pages.end();) {
            const std::uint64_t start = it->first * kPage;
            const bool holdsTail = start + kPage > f.keptOnDisk && f.keptOnDisk < f.length && start < f.length;
            if (it->second.spans.empty() && !holdsTail) {
                it = f.pages.erase(it);
                continue;
            }
            ++it;
        }
        if (f.stream) {
            if (std::error_code error = journalStream(key, f)) return error;
            continue;
        }
        if (f.existed && f.pages.empty() && f.length == f.originalLength && f.keptOnDisk == f.originalLength) continue;
        // What identifies the file, so that a later start changes only this very file.
        FileIdentity identity;
        if (f.existed)
            if (std::error_code error = identifyFile(f.fd, identity)) return failed(error, f.path);
        journalWriter_.beginFile(fs::path(key).lexically_relative(root_).string(), f.existed, identity,
                                 f.originalLength, f.length, f.keptOnDisk);
        journal::Fingerprint fingerprint;
        for (auto& [index, page] : f.pages) {
            const std::uint64_t start = index * kPage;
            if (start >= f.keptOnDisk || page.spans.empty()) continue;
            // Only the bytes that change are journalled: a counter moved in every record costs its
            // two bytes a record, not the whole file.
            const std::size_t kept = static_cast<std::size_t>(std::min(start + kPage, f.keptOnDisk) - start);
            for (const File::Span& span : page.orderSpans()) {
                if (span.from >= kept) break;
                const std::size_t size = std::min<std::size_t>(span.to, kept) - span.from;
                journalWriter_.extent(start + span.from, ConstBytes(f.oldOf(page, span), size));
                fingerprint.add(ConstBytes(f.newOf(page, span), size));
            }
        }
        if (f.keptOnDisk < f.originalLength) {
            std::vector<std::uint8_t> lostTail(static_cast<std::size_t>(f.originalLength - f.keptOnDisk));
            if (std::error_code error = f.readDisk(lostTail.data(), lostTail.size(), f.keptOnDisk)) return failed(error, f.path);
            journalWriter_.extent(f.keptOnDisk, lostTail);
        }
        if (f.length > f.keptOnDisk) {
            // Where the new bytes lie in one piece (a file that takes a buffer whole) they are
            // fingerprinted there, not copied first.
            const std::size_t size = static_cast<std::size_t>(f.length - f.keptOnDisk);
            const ConstBytes inPlace = save_.view(f.path, f.keptOnDisk, size);
            if (inPlace.size() == size) {
                fingerprint.add(inPlace);
            } else {
                std::vector<std::uint8_t> newTail(size);
                save_.read(f.path, f.keptOnDisk, newTail);
                fingerprint.add(newTail);
            }
        }
        journalWriter_.endFile(fingerprint.value());
        changing_.push_back(&f);
    }
    return save_.error_;
}

// A streamed file: its extents as the stream encoded them, the old bytes of what it no longer
// holds, and the fingerprint of its new bytes, the extents' then those past its old end.
std::error_code SaveCommit::journalStream(const std::string& key, File& f) {
    File::Stream& stream = *f.stream;
    if (stream.extents.count() == 0 && f.length == f.originalLength) return {};
    FileIdentity identity;
    if (std::error_code error = identifyFile(f.fd, identity)) return failed(error, f.path);
    journalWriter_.beginFile(fs::path(key).lexically_relative(root_).string(), f.existed, identity, f.originalLength,
                             f.length, f.keptOnDisk);
    journalWriter_.encodedExtents(stream.journalled, stream.extents.count(), stream.extents.lastOffset());
    if (f.keptOnDisk < f.originalLength) {
        std::vector<std::uint8_t> lostTail(static_cast<std::size_t>(f.originalLength - f.keptOnDisk));
        if (std::error_code error = f.readDisk(lostTail.data(), lostTail.size(), f.keptOnDisk)) return failed(error, f.path);
        journalWriter_.extent(f.keptOnDisk, lostTail);
    }
    stream.fingerprint.add(stream.tail);
    journalWriter_.endFile(stream.fingerprint.value());
    changing_.push_back(&f);
    return {};
}

// A file read at the start of a long save may have been replaced or removed since: the save
// would write into what is no longer there.
std::error_code SaveCommit::changedUnderneath() {
    for (const File* f : changing_) {
        struct stat open {}, now {};
        if (f->fd < 0 || ::fstat(f->fd, &open) != 0) continue;
        if (::stat(f->path.c_str(), &now) != 0) return failed(lastSystemError(), f->path);
        if (now.st_dev != open.st_dev || now.st_ino != open.st_ino)
            return failed(std::make_error_code(S_ISDIR(now.st_mode) ? std::errc::is_a_directory : std::errc::no_such_file_or_directory),
                          f->path);
    }
    return {};
}

// 1. The journal, flushed before any file changes (with its folder when it is new): its body,
// set on its way to the disk while the head's checksum of it is made, then its head at the start
// and its completion mark as the last bytes of the file, one flush for all. Until that flush
// nothing of it counts: a crash before its end leaves the journal torn, whatever part reached the
// disk. A journal that cannot be written stops the save with every file untouched; it is told as
// the save of the first file.
std::error_code SaveCommit::writeJournal() {
    journalWriter_.endBody();
    journalPieces_ = journalWriter_.pieces();
    std::uint64_t journalBytes = 0;
    GatheredWrite body;
    for (const ConstBytes& piece : journalPieces_) {
        // The head's bytes lead the first piece: written once the head is made.
        const std::size_t head = journalBytes == 0 ? std::min(piece.size(), journal::kHeadSize) : 0;
        body.add(piece.data() + head, piece.size() - head);
        journalBytes += piece.size();
    }
    journalFile_.reset(openFile(journal_, O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    const bool made = !journalFile_.isOpen() && errno == ENOENT;
    if (made) {
        std::error_code ignored;
        makeFolders(root_, ignored);
        journalFile_.reset(openFile(journal_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    }
    std::error_code error = journalFile_.isOpen() ? std::error_code() : lastSystemError();
    struct stat st {};
    if (!error && ::fstat(journalFile_.get(), &st) != 0) error = lastSystemError();
    if (!error && !S_ISREG(st.st_mode)) error = std::make_error_code(std::errc::invalid_argument);
    // The file keeps the length of the longest journal written into it, within a bound.
    const std::uint64_t needed = journalBytes + journal::kCompletionMarkSize;
    std::uint64_t fileLength = std::max<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), needed);
    if (!error) error = step(SaveStep::JournalWrite, journal_);
    if (!error && fileLength > needed + kJournalSlack) {
        error = resizeFile(journalFile_.get(), needed);
        fileLength = needed;
    }
    if (!error) error = body.writeAt(journalFile_.get(), journal::kHeadSize);
    if (!error && body.size() >= kJournalWrittenBackFrom) startWriteback(journalFile_.get(), journal::kHeadSize, body.size());
    const std::vector<std::uint8_t>& headFirst = journalWriter_.finish();
    completionMark_ = journalWriter_.completionMark();
    if (!error) error = writeAt(journalFile_.get(), headFirst.data(), journal::kHeadSize, 0);
    if (!error) error = writeAt(journalFile_.get(), completionMark_.data(), completionMark_.size(), fileLength - completionMark_.size());
    if (!error) error = step(SaveStep::JournalFlush, journal_);
    if (!error) error = flushFile(journalFile_.get());
    if (!error && made) error = flushFolderStep(root_);
    if (!error) return {};
    // Nothing was changed yet: the journal must not undo anything later.
    if (journalFile_.isOpen()) wipeJournalMark(journalFile_.get());
    return failed(error, changing_.front()->path);
}

// 3. The save is stored: every file holds its new content, flushed. The journal is wiped with
// no flush of its own: should the wipe not reach the disk, the journal found at the next start
// names files that already hold what it fingerprints, and is not played back.
std::error_code SaveCommit::wipeJournal() {
    if (std::error_code error = clearJournal(journalFile_.get(), journal_)) return undo(error);
    step(SaveStep::Stored, journal_);
    return {};
}

// A failure once the journal is flushed puts every file back at once, from the journal just
// written; should that fail too, the journal stays for the next start, and no save writes over
// it meanwhile (kept_journal.h). The failure told is the first one.
std::error_code SaveCommit::undo(std::error_code error) {
    failed(error, journal_);
    std::vector<std::uint8_t> written;
    for (const ConstBytes& piece : journalPieces_) written.insert(written.end(), piece.begin(), piece.end());
    written.insert(written.end(), completionMark_.begin(), completionMark_.end());
    const journal::Inspection inspection = journal::inspect(written);
    if (undoJournalledSave(root_, inspection.entries).empty())
        clearJournal(journalFile_.get(), journal_);
    else
        keepJournalForNextStart();
    return save_.error_;
}

std::error_code SaveCommit::flushFolderStep(const fs::path& folder) {
    if (std::error_code error = step(SaveStep::FolderFlush, folder)) return error;
    return flushFolder(folder);
}

}  // namespace core
