#pragma once
// The one way the program stores anything in its record files: a save is a transaction over any
// number of files of the data root, wholly there or not at all, under a failure, a kill or a power
// cut.
//
// While a save is open, record writes are only staged in memory, and reads of the files it touches
// see the staged bytes. Commit then:
//   1. writes the journal (the old bytes of every part of a file about to change, each file's old
//      and new length and identity, which files did not exist, a fingerprint of each file's new
//      content) into the data root and flushes it (and its folder, the first time);
//   2. writes the changes into the files and flushes each of them, and the folders up to the data
//      root of a file new to its folder: from here the save is stored;
//   3. wipes the journal's mark, with no flush: the file stays, with its length, so that the next
//      save's journal changes no size and no folder.
// What the next start does with a journal still marked is in save_recovery.h; docs/saving.md
// tells the whole of it.
#include "core/large_buffer.h"
#include "core/record_bytes.h"
#include "core/save_recovery.h"
#include "core/save_steps.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace core {

class StagedSave;

class SaveTransaction {
public:
    // Opens a save. Inside another save it joins that one: its writes are staged there, its
    // commit stores nothing by itself, and leaving it without a commit makes the outer save fail.
    SaveTransaction();
    // Without a commit, nothing staged reaches a file.
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // Stores everything staged, in the order described above. On failure every file is put back as
    // it was, failedFile() names the file that could not be written (or the journal), and the
    // error is returned. Committing twice, or after a failure, fails.
    std::error_code commit();
    const std::filesystem::path& failedFile() const;
    // Whether this save joined one already open.
    bool joined() const { return outer_ != nullptr; }

private:
    SaveTransaction* outer_ = nullptr;
    std::unique_ptr<StagedSave> staged_;  // only the outermost save owns one
    bool finished_ = false;
    friend class StagedSave;
};

// The file changes staged by the open save; record files and whole-file rewrites go through it.
// Offsets and lengths are in bytes; files are named by their resolved paths.
class StagedSave {
    struct File;

public:
    // The changes of the save open now (the outermost one), or nullptr.
    static StagedSave* current();

    StagedSave();
    ~StagedSave();
    StagedSave(const StagedSave&) = delete;
    StagedSave& operator=(const StagedSave&) = delete;

    // Stages `bytes` at `offset`; the file grows as needed, a gap reading as zeros.
    std::error_code write(const std::filesystem::path& file, std::uint64_t offset, ConstBytes bytes);
    // Stages a new length: shorter drops the bytes past it, longer adds zeros.
    std::error_code resize(const std::filesystem::path& file, std::uint64_t length);
    // Stages the whole new content of a file (a missing file is created by the save); only the
    // bytes that differ from what is staged now change.
    std::error_code replace(const std::filesystem::path& file, ConstBytes content);
    // The whole content of `file` as staged (a missing file reads as empty), kept by the save so
    // that a rewrite of it reads the disk no more.
    std::error_code load(const std::filesystem::path& file, std::vector<std::uint8_t>& content);
    // The whole content of `file` as staged where it lies in one piece of memory, with no copy: a
    // file the save has not read yet is read in one call for it, into large pages. Shorter than the
    // file's staged length where it does not lie in one piece. Valid until the save ends; later
    // writes show in it.
    ConstBytes whole(const std::filesystem::path& file);
    // As replace() above, but where the file lies in memory whole and unchanged as read (whole()),
    // its pages take `content` as their bytes and keep what they held as their old bytes: a file
    // rewritten whole costs no copy of either.
    std::error_code replace(const std::filesystem::path& file, LargeBuffer&& content);

    // A file rewritten whole from its start, piece after piece, its old pages never held:
    // beginStream(), then streamPiece() with the new content piece after piece, then endStream()
    // once there is no more. Each piece is kept for the commit and compared with what the file
    // holds there: the old bytes of what differs are kept as the journal holds them, and where
    // it differs is noted for the writes. What lies past the file's old end is kept whole. Only for a file that exists and that this
    // save has staged nothing in: otherwise nothing, and the file is rewritten through replace().
    // The file's length as it stands, when it is streamed. Within the save nothing else reads or
    // writes a streamed file (the save fails).
    std::optional<std::uint64_t> beginStream(const std::filesystem::path& file);
    // `held`, when it is as long as the piece, is what the file holds where the piece goes, read
    // already: the file is not read again. The save takes the piece: `piece` is left empty, with
    // room for the next.
    std::error_code streamPiece(const std::filesystem::path& file, std::vector<std::uint8_t>& piece, ConstBytes held = {});
    std::error_code endStream(const std::filesystem::path& file);
    // What a streamed file holds on the disk from `offset`, which its pieces are made from: the
    // bytes read into `out`, fewer at the file's end (zeros after them).
    std::size_t readOriginal(const std::filesystem::path& file, std::uint64_t offset, Bytes out);

    // True when the save has staged changes to `file`: its reads must come from here.
    bool touches(const std::filesystem::path& file) const;
    // The staged length of a touched file.
    std::uint64_t length(const std::filesystem::path& file) const;
    // Reads a touched file as staged into `out` (zeros past its end); the bytes that lay inside it.
    std::size_t read(const std::filesystem::path& file, std::uint64_t offset, Bytes out);
    // The staged bytes of a touched file from `offset`, where they lie in memory: at most `size`,
    // fewer where they stop lying in one piece, none past its end or when they cannot be read (the
    // save then fails). Valid until the save ends; a later write to those bytes shows in them.
    ConstBytes view(const std::filesystem::path& file, std::uint64_t offset, std::size_t size);

    // Makes the save fail at its commit (a staging failure, a joined save left without a commit);
    // the first failure is the one told.
    void fail(std::error_code error, const std::filesystem::path& file);
    std::error_code error() const { return error_; }
    const std::filesystem::path& failedFile() const { return failedFile_; }

    // One record of a walk that changes records where they are staged (see editRecords).
    class RecordEdit {
    public:
        // The record as staged now; a put() shows in it.
        ConstBytes bytes() const { return bytes_; }
        // Changes `value.size()` bytes from `offset` of the record, one field: when any byte of it
        // differs, the field counts as changed whole.
        void put(std::size_t offset, ConstBytes value);

    private:
        friend class StagedSave;
        RecordEdit(StagedSave& save, File& file, std::uint64_t start) : save_(save), file_(file), start_(start) {}
        StagedSave& save_;
        File& file_;
        std::uint64_t start_;
        ConstBytes bytes_;
        std::uint8_t* copy_ = nullptr;  // where bytes() lie when the record is not in one piece
        bool changed_ = false;
    };
    using EditRecord = std::function<bool(std::uint64_t index, RecordEdit& record)>;
    // Hands `count` records of `recordLength` bytes from `offset`, one after another, to `edit`,
    // which changes them through the RecordEdit it is given and returns false to end the walk. A
    // record is read where it is staged, and only the bytes put are compared and kept; one lying
    // partly past the end is completed with zeros when anything is put into it.
    std::error_code editRecords(const std::filesystem::path& file, std::uint64_t offset, std::size_t recordLength,
                                std::uint64_t count, const EditRecord& edit);

    // Stores the staged changes (see above); on failure every file is as before.
    std::error_code store();

private:
    File* fileFor(const std::filesystem::path& file);
    const File* find(const std::filesystem::path& file) const;
    // The file of a stream begun and not ended, or nothing: the save then fails.
    File* openStream(const std::filesystem::path& file);
    // A piece of `size` bytes of the stream of `file` at `at`, in its content already, worked
    // through (see the .cpp); `old` for the bytes the file holds there where `held` does not give them.
    static std::error_code workPiece(File& file, ConstBytes held, std::uint64_t at, std::size_t size,
                                     std::vector<std::uint8_t>& old);
    // A file being streamed takes nothing but its stream: the save fails.
    bool refusedAsStreamed(const File* staged, const std::filesystem::path& file);

    std::map<std::string, std::unique_ptr<File>> files_;  // by normalised path, in a fixed order
    // The paths last found, as they were given, and their files: a save reads and writes a few
    // files record after record, in turns (an employee deletion, six).
    struct Found {
        std::string asked;
        const File* file = nullptr;
    };
    mutable std::array<Found, 8> recentlyFound_;
    mutable std::size_t nextFound_ = 0;
    // What a streamed piece is compared with where the file is not read already.
    std::vector<std::uint8_t> buffer_;
    std::error_code error_;
    std::filesystem::path failedFile_;
    friend class SaveCommit;
};

// The journal of the data root, where it stands while a save is being stored.
std::filesystem::path saveJournalPath();
// True while the journal is marked: a save is being stored, or one was left without its wipe.
bool saveJournalPending();

}  // namespace core
