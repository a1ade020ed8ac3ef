#pragma once
// What each form read, and the check that a save of the form still writes over what it read.
//
// A form loads records by their numbers and later writes back beside or over them; meanwhile
// another window may have deleted, appended or revised records of the same files, so that the
// number now names another record, or the figures on show are no longer the file's. The check
// lives here, below every form, so that none can miss it:
//   - while a handler of a form runs, the forms runtime stands a ReadingAs for that form; every
//     read of a record file (record_file.h) notes the file in that form's FormReads, with the
//     file's change count as it was first read;
//   - every change to the disk counts: the commit of each save counts the files it wrote, the
//     disk gate each file or folder made, cut, renamed or deleted, and the folders above; a
//     folder deleted or renamed counts as a change of everything below it;
//   - a change made while a form's handler runs is that form's own (and its callers' standing
//     below it): it moves their notes along with the counts;
//   - a save's commit refuses, storing nothing, when the form whose handler runs read a file that
//     has changed since, other than by its own hand. The form says so as any failed save, and
//     the runtime then forgets what the form read and runs its one reload;
//   - a file or a folder removed or replaced by hand, outside the program, moves no count: each
//     file is also kept as first read, which file stood there, and a file gone since or another
//     file in its place is changed by another hand too (what is written into a file in place is
//     for the damage checks of the record layer, not this). A file read missing and found empty is the same: the program's own searches make a
//     missing file empty, as a fresh open of the form does.
//
// Counting changes to the whole file, rather than comparing a record's bytes, also refuses a save
// after a change to another record of the same file: a revision's counters, an append, a deletion
// all move figures a form shows and writes back beside its own record.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace core {

// Which file stands at a path as read: nothing there, or its device, inode and birth time (0 where
// the file system keeps none), and its length.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t birth = 0;  // in nanoseconds
    std::uint64_t length = 0;
};
FileStamp stampOf(const std::filesystem::path& file);
// Whether the file now at the path (`now`) is the one first read (`read`): a file read missing is
// found as read whatever stands there now.
bool asRead(const FileStamp& read, const FileStamp& now);
// Whether the file read (`read`) has gone since: nothing stands there now, or a new empty file
// does (made by an open since, as a search makes a missing file).
bool removedSince(const FileStamp& read, const FileStamp& now);

// How many changes `path` (a file, or a folder: anything below it) has had since the program
// started.
std::uint64_t fileChangeCount(const std::filesystem::path& path);
// The bytes or the length of `file` changed (a save's commit).
void countFileChange(const std::filesystem::path& file);
// `entry` (a file or a folder) was made, deleted or renamed: the same for everything below it.
void countEntryChange(const std::filesystem::path& entry);

// The refusal of a save over a file changed in another window (or outside the program). Its
// message tells what happened to the file the form read, each fact a sentence of its own: the
// file changed, the file or its folder removed, or its election deleted; then, unless the election
// went, that the form loaded its data again ("I dati sono stati caricati di nuovo.").
std::error_code changedInAnotherWindow();
bool isChangedInAnotherWindow(const std::error_code& error);
// Whether a text (a failure described) is such a refusal.
bool tellsChangeElsewhere(std::string_view text);

// The files one form has read since it was loaded or last reloaded, each with its change count as
// first read.
class FormReads {
public:
    FormReads();

    void note(const std::filesystem::path& file);
    // The form loads afresh: it has read nothing yet, and no refusal is pending.
    void forget();
    // What a load the person asked for read (a search, an activation), noted apart in `load` while
    // it ran. A load that put up afresh what the form shows (`loaded`) leaves each file it read as
    // it read it, since nothing shown rests on an older read of it any more, and drops the files of
    // every other election's folder (<root>/Elezioni/<type>/<date>) than those it read in: the form
    // now shows and writes that election alone. It also drops the files first read by the steps
    // after the load before it (the tariffs behind a fee, the rates behind a pricing): what those
    // steps put up went with that load, and their next read notes them afresh, as in a form opened
    // now. The other files it did not read stand as first read: those read before the form's first
    // load (the parameters read at its Load, the lists the election was chosen from) and those of
    // the same election read by a load. A load that stopped half way changes no note: what the form
    // shows may still rest on the older reads.
    void takeLoad(const FormReads& load, bool loaded);
    // The first file read that changed since by another hand than the form's, or nothing.
    std::optional<std::filesystem::path> changed() const;
    bool hasRead(const std::filesystem::path& file) const;
    // Whether `file`, read by the form, has gone since (removedSince).
    bool removedSinceRead(const std::filesystem::path& file) const;
    // Whether a save of the form was refused since it last loaded afresh.
    bool refused() const { return refused_; }

private:
    // The notes of files in an election's folder where `load` read none.
    void dropOtherElections(const FormReads& load);

    friend class ReadingAs;
    friend std::optional<std::filesystem::path> refuseChangedSave();
    friend void bump(const std::string& key);
    friend void noteFileRead(const std::filesystem::path& file);
    // A file as the form first read it.
    struct Note {
        std::uint64_t count = 0;  // its change count then, moved along with the form's own changes
        FileStamp stamp;          // which file stood there and its length, taken again at each own change
    };
    std::map<std::string, Note> counts_;  // by normalised path
    bool loadTaken_ = false;            // a load put up what the form shows since it last loaded afresh
    std::set<std::string> sinceLoad_;   // the notes first made after that load, by the steps after it
    std::uint64_t id_;  // new for each FormReads and each forget(): what the last read noted is for
    bool refused_ = false;
};

// While one stands, the reads of record files are noted in `reads`, and the changes made count as
// its own. The runtime stands one for each handler of a form it runs; they nest.
class ReadingAs {
public:
    explicit ReadingAs(FormReads& reads);
    ~ReadingAs();
    ReadingAs(const ReadingAs&) = delete;
    ReadingAs& operator=(const ReadingAs&) = delete;

    // The reads of the innermost one standing, or nullptr.
    static FormReads* current();

private:
    friend void bump(const std::string& key);
    FormReads& reads_;
    ReadingAs* outer_;
};

// For the record layer: `file` is being read (noted in the current form's reads, if one stands).
void noteFileRead(const std::filesystem::path& file);

// Whether a file the current form read changed since by another hand.
bool readFilesChanged();
// What a form tells before a save that would rest on files changed since it read them (the file
// below the data root, then the refusal), or nothing. A change found is forgotten with all the form
// read: the form runs its reload at once, reading afresh.
std::optional<std::string> describeChangeSinceRead();

// For the commit, before anything is stored, and for an open that failed (another window may have
// deleted the file or its folder): the first file the current form read that changed since by
// another hand, marking the form refused; nothing when there is none (or no form runs).
std::optional<std::filesystem::path> refuseChangedSave();

}  // namespace core
