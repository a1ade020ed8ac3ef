#pragma once
// What a form loaded to write back later, and the check that it is still there.
//
// Every save that changes a file counts that change (the commit calls countFileChange), and the
// one program running on a data root makes every change through that commit: a count that moved
// since a form read a file means another window changed the file meanwhile, so a record the form
// loaded by its number may have gone or moved (a deletion moves every record after it). A form
// that writes back what it loaded notes the files it read as it loads, and saves inside a
// WritingBack: a save then stores nothing while any of those files has changed since, and fails
// naming it with changedInAnotherWindow(); the form says so and loads again.
//
// Counting changes to the whole file, rather than comparing the records' bytes, also refuses a
// save after a change to another record of the same file: a revision's counters, an append, a
// deletion all move figures a form shows and writes back beside its own record, so the person is
// asked to search again whenever the file is no longer what was on show.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace core {

// How many stored saves have changed `file` since the program started; for a folder, how many
// have changed any file in it (a file made by the save included).
std::uint64_t fileChangeCount(const std::filesystem::path& file);
// Called by the commit for every file a stored save changed.
void countFileChange(const std::filesystem::path& file);

// The refusal of a save whose loaded files changed: "è stato modificato in un'altra finestra:
// ripetere la ricerca", said of the file the save names.
std::error_code changedInAnotherWindow();
bool isChangedInAnotherWindow(const std::error_code& error);

class LoadedFiles {
public:
    // Forgets every file: a form that loads afresh starts here.
    void clear() { counts_.clear(); }
    // Notes `file` (a path as a RecordFile resolved it, or a folder and a name to resolve) with its
    // change count now. A form that shows figures summed over a whole election notes its folder.
    void note(const std::filesystem::path& file);
    void note(const std::filesystem::path& folder, std::string_view name);
    bool empty() const { return counts_.empty(); }
    // The first noted file changed since it was noted, or nothing.
    std::optional<std::filesystem::path> changed() const;
    // After a save of the form's own: the files hold what the form wrote, so their counts now are
    // the form's.
    void takeCurrentCounts();

private:
    std::map<std::string, std::uint64_t> counts_;  // by normalised path
};

std::optional<std::filesystem::path> changedLoadedFile();
void savedUnderWritingBack();

// What a form tells before its save when a file it loaded changed since (the file below the data
// root, then "è stato modificato in un'altra finestra: ripetere la ricerca"), or nothing.
std::optional<std::string> describeChangeSinceLoad(const LoadedFiles& loaded);

// While one stands, every save that reaches its commit first checks `loaded` (changed() above):
// a change stores nothing and fails the save with changedInAnotherWindow(), naming the file. A
// save stored takes the new counts into `loaded`, so that the form's own saves never refuse its
// next one. Scopes nest: every one standing is checked.
class WritingBack {
public:
    explicit WritingBack(LoadedFiles& loaded);
    ~WritingBack();
    WritingBack(const WritingBack&) = delete;
    WritingBack& operator=(const WritingBack&) = delete;

private:
    LoadedFiles& loaded_;
    WritingBack* outer_;
    friend std::optional<std::filesystem::path> changedLoadedFile();
    friend void savedUnderWritingBack();
};

// For the commit: the first file changed under any WritingBack standing, or nothing.
std::optional<std::filesystem::path> changedLoadedFile();
// For the commit, once a save is stored: every WritingBack standing takes the new counts.
void savedUnderWritingBack();

}  // namespace core
