#pragma once
// What the program's start does with a save left unfinished by a kill or a power cut (the journal
// in the data root; docs/saving.md): undo it, keep it when it was stored, or, when it cannot be
// undone whole, keep the journal aside and tell the person which files may be half-saved. It never
// creates a file or a folder, and changes only the very files the journal was written for.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace core {

namespace journal {
struct Entry;
}

// A file the start could not put back as it was before an interrupted save, and why (in Italian).
struct HalfSavedFile {
    std::string relativePath;  // below the data root
    std::string reason;
};

struct RecoveryReport {
    enum class Outcome {
        Nothing,        // no save was left unfinished (or its journal was not wholly written)
        Undone,         // every file is back as before the save
        AlreadyStored,  // every file already held the save: only the journal's wipe was lost
        SetAside,       // not undone whole: the journal is kept aside, `files` may be half-saved
    };
    Outcome outcome = Outcome::Nothing;
    bool damaged = false;  // the journal was changed after it was written: nothing it says was used
    // What stood in the journal's place when it was not a file (a folder, a link), as told.
    std::string foreign;
    std::vector<HalfSavedFile> files;
    std::filesystem::path keptAs;  // where the journal was set aside

    // What the person is told at start, in Italian; empty when there is nothing to tell.
    std::string message() const;
};

// Looks at the journal of the data root before anything reads the files; run once at the start,
// with the data root held by this program alone. An error only when the journal could not even be
// read, emptied or set aside.
std::error_code recoverInterruptedSave(RecoveryReport* report = nullptr);

// The same in two steps, so that the program's start sets a journal aside only once the person has
// been told of it (start_recovery.h): settleInterruptedSave() does all but that, leaving a journal
// to keep aside where it is (outcome SetAside, keptAs empty); setInterruptedSaveAside() then sets
// it aside. A start ended between the two finds the journal again, acts on it again to the same
// end and tells it again.
std::error_code settleInterruptedSave(RecoveryReport& report);
std::error_code setInterruptedSaveAside(RecoveryReport& report);

// Puts the files of a journal back as they were before its save, where each is still the file the
// journal was written for; the others are left as they are and returned with why. Every file put
// back is flushed, and its folders up to the data root.
std::vector<HalfSavedFile> undoJournalledSave(const std::filesystem::path& root, const std::vector<journal::Entry>& entries);

// Before files are deleted outside a save: the last save's wipe of the journal reaches the disk, so
// that a power cut can never leave a deleted file named by a journal still marked.
void settleSaveJournal();

}  // namespace core
