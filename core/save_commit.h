#pragma once
// The commit of a save's staged changes, in the steps docs/saving.md describes. The steps are in
// files of their own: the journal built, written and flushed, the journal wiped, and a failure put
// back (save_commit.cpp); the files written, their changes joined into few calls, and the folders
// of new files flushed (save_joined_writes.cpp). Only the save's own files include this.
#include "core/save_journal.h"
#include "core/save_journal_file.h"
#include "core/save_steps.h"
#include "core/staged_file.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace core {

// An open file, closed when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }

private:
    int fd_;
};

// One store of a save's staged changes, in the steps docs/saving.md describes: the journal built,
// then written and flushed; the files written and flushed, and the folders of new files; the
// journal wiped. A failure once the journal is flushed puts every file back from it.
class SaveCommit {
public:
    explicit SaveCommit(StagedSave& save);

    std::error_code run();

private:
    using File = StagedSave::File;

    static std::error_code step(SaveStep what, const std::filesystem::path& file) { return saveFaultAt(what, file); }
    static std::error_code flushFolderStep(const std::filesystem::path& folder);

    std::error_code failed(std::error_code error, const std::filesystem::path& file);
    std::size_t journalBytesAtMost() const;
    std::error_code buildJournal();
    std::error_code journalStream(const std::string& key, File& f);
    std::error_code changedUnderneath();
    std::error_code writeJournal();
    std::error_code writeFiles();
    std::error_code writeFile(File& f);
    std::error_code writeStaged(File& f, std::uint64_t& onDisk);
    std::error_code writeStream(File& f, std::uint64_t& onDisk);
    std::error_code wipeJournal();
    std::error_code undo(std::error_code error);

    StagedSave& save_;
    std::filesystem::path root_;
    std::filesystem::path journal_;
    journal::Writer journalWriter_;
    std::vector<File*> changing_;
    std::vector<ConstBytes> journalPieces_;
    std::vector<std::uint8_t> completionMark_;
    OpenFile journalFile_{-1};
};

}  // namespace core
