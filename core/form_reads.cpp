#include "core/form_reads.h"

#include "core/incomplete_files.h"
#include "core/numbered_file.h"
#include "core/paths.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace core {
namespace {

std::string keyOf(const std::filesystem::path& path) {
    return (path.is_absolute() ? path : std::filesystem::absolute(path)).lexically_normal().string();
}

// The change count of every path changed or read since the program started. A path never changed
// counts 0; a read path is kept here so that a folder deleted or renamed can count against it.
std::map<std::string, std::uint64_t>& changeCounts() {
    static std::map<std::string, std::uint64_t> counts;
    return counts;
}

ReadingAs*& innermost() {
    static ReadingAs* standing = nullptr;
    return standing;
}

// `key` and every folder above it.
template <typename Visit>
void forKeyAndFolders(const std::string& key, Visit visit) {
    std::filesystem::path path(key);
    visit(path.string());
    for (std::filesystem::path folder = path.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        visit(folder.string());
        if (folder == folder.parent_path()) break;
    }
}

std::uint64_t newReadsId() {
    static std::uint64_t last = 0;
    return ++last;
}

// The election folder a read file lies in, as its type and date folder names below the data
// root's elections folder; nothing for a file elsewhere (the parameters, the printouts).
using ElectionOfFile = std::pair<std::string, std::string>;

std::optional<ElectionOfFile> electionOf(const std::string& key, const std::filesystem::path& root) {
    const std::filesystem::path relative = std::filesystem::path(key).lexically_relative(root);
    std::vector<std::string> names;
    for (const std::filesystem::path& name : relative) names.push_back(name.string());
    // "Elezioni", the type, the date and at least the file's own name.
    if (names.size() < 4 || names.front() == ".." || !sameName(names[0], kElezioniFolder)) return std::nullopt;
    return ElectionOfFile{names[1], names[2]};
}

// Named alike as the resolver finds names: a folder reached under another case is the same.
bool sameElection(const ElectionOfFile& a, const ElectionOfFile& b) {
    return sameName(a.first, b.first) && sameName(a.second, b.second);
}

// The last refusal, which its message tells of: the file the form read, and whether it was gone.
struct Refusal {
    std::filesystem::path file;
    bool removed = false;
};

Refusal& lastRefusal() {
    static Refusal refusal;
    return refusal;
}

// What happened to the file read by the form, as the clerk is told it; then what the form did.
std::string refusalOf(const Refusal& refusal) {
    const std::filesystem::path& file = refusal.file;
    std::error_code ignored;
    const std::filesystem::path root = keyOf(dataRoot());
    if (const auto election = electionOf(file.string(), root);
        election && !std::filesystem::exists(root / kElezioniFolder / election->first / election->second, ignored))
        return "L'elezione " + election->first + " del " + election->second +
               " \u00e8 stata cancellata in un'altra finestra.";
    std::string happened;
    if (!std::filesystem::exists(file.parent_path(), ignored))
        happened = "La cartella " + shownFilePath(file.parent_path()) + " \u00e8 stata rimossa in un'altra finestra.";
    else if (refusal.removed || !std::filesystem::exists(file, ignored))
        happened = "Il file " + shownFilePath(file) + " \u00e8 stato rimosso in un'altra finestra.";
    else
        happened = "Il file " + shownFilePath(file) + " \u00e8 stato modificato in un'altra finestra.";
    return happened + " I dati sono stati caricati di nuovo.";
}

class ChangedCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "form reads"; }
    std::string message(int) const override { return refusalOf(lastRefusal()); }
};

const ChangedCategory& changedCategory() {
    static const ChangedCategory category;
    return category;
}

}  // namespace

FileStamp stampOf(const std::filesystem::path& file) {
    struct statx st {};
    if (::statx(AT_FDCWD, file.c_str(), AT_STATX_SYNC_AS_STAT, STATX_INO | STATX_SIZE | STATX_BTIME, &st) != 0)
        return {};
    const std::uint64_t birth =
        (st.stx_mask & STATX_BTIME) ? static_cast<std::uint64_t>(st.stx_btime.tv_sec) * 1'000'000'000u + st.stx_btime.tv_nsec : 0;
    return {true, makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino, birth, st.stx_size};
}

bool asRead(const FileStamp& read, const FileStamp& now) {
    if (!read.exists) return true;
    // An inode number freed is soon given again: where both births are known they tell the two apart.
    return now.exists && now.device == read.device && now.inode == read.inode &&
           (read.birth == 0 || now.birth == 0 || now.birth == read.birth);
}

bool removedSince(const FileStamp& read, const FileStamp& now) {
    return read.exists && (!now.exists || (now.length == 0 && !asRead(read, now)));
}

// One change of `key`: its count moves, and so do the notes of every form whose handler stands
// now, the change being theirs; once each, however many of one form's handlers stand nested (an
// event run from its own handler, its reload after a refusal).
void bump(const std::string& key) {
    ++changeCounts()[key];
    for (ReadingAs* scope = innermost(); scope; scope = scope->outer_) {
        bool movedAlready = false;
        for (ReadingAs* inner = innermost(); inner != scope && !movedAlready; inner = inner->outer_)
            movedAlready = &inner->reads_ == &scope->reads_;
        if (movedAlready) continue;
        const auto noted = scope->reads_.counts_.find(key);
        if (noted == scope->reads_.counts_.end()) continue;
        ++noted->second.count;
        // Every change is counted once made: the file as it now stands is the form's own.
        noted->second.stamp = stampOf(key);
    }
}

std::uint64_t fileChangeCount(const std::filesystem::path& path) {
    const auto found = changeCounts().find(keyOf(path));
    return found == changeCounts().end() ? 0 : found->second;
}

void countFileChange(const std::filesystem::path& file) { forKeyAndFolders(keyOf(file), bump); }

void countEntryChange(const std::filesystem::path& entry) {
    const std::string key = keyOf(entry);
    forKeyAndFolders(key, bump);
    // Whatever was below a folder deleted or renamed is gone from where it was read.
    std::string below = key;
    if (below.empty() || below.back() != '/') below += '/';
    auto& counts = changeCounts();
    std::vector<std::string> keys;
    for (auto it = counts.lower_bound(below); it != counts.end() && it->first.starts_with(below); ++it)
        keys.push_back(it->first);
    for (const std::string& k : keys) bump(k);
}

std::error_code changedInAnotherWindow() { return {1, changedCategory()}; }

bool isChangedInAnotherWindow(const std::error_code& error) { return error.category() == changedCategory(); }

bool tellsChangeElsewhere(std::string_view text) { return text.find(" in un'altra finestra.") != std::string_view::npos; }

FormReads::FormReads() : id_(newReadsId()) {}

void FormReads::note(const std::filesystem::path& file) {
    const std::string key = keyOf(file);
    if (counts_.contains(key)) return;
    counts_.emplace(key, Note{changeCounts().try_emplace(key, 0).first->second, stampOf(key)});
    if (loadTaken_) sinceLoad_.insert(key);
}

void FormReads::forget() {
    counts_.clear();
    sinceLoad_.clear();
    loadTaken_ = false;
    id_ = newReadsId();
    refused_ = false;
}

void FormReads::dropOtherElections(const FormReads& load) {
    const std::filesystem::path root = keyOf(dataRoot());
    std::vector<ElectionOfFile> loadedElections;
    for (const auto& [key, noted] : load.counts_)
        if (const auto election = electionOf(key, root)) loadedElections.push_back(*election);
    // A load that read no election's file put up nothing of one: every note stands.
    if (loadedElections.empty()) return;
    std::erase_if(counts_, [&](const auto& noted) {
        const auto election = electionOf(noted.first, root);
        return election && std::ranges::none_of(loadedElections, [&](const ElectionOfFile& loadedElection) {
                   return sameElection(*election, loadedElection);
               });
    });
}

void FormReads::takeLoad(const FormReads& load, bool loaded) {
    if (loaded) {
        dropOtherElections(load);
        for (const std::string& key : sinceLoad_) counts_.erase(key);
        sinceLoad_.clear();
    }
    for (const auto& [key, noted] : load.counts_) {
        if (loaded) counts_[key] = noted;
        else if (counts_.try_emplace(key, noted).second && loadTaken_) sinceLoad_.insert(key);
    }
    loadTaken_ = loadTaken_ || loaded;
    refused_ = refused_ || load.refused_;
    id_ = newReadsId();  // a file dropped is noted again at its next read, even the last one noted
}

std::optional<std::filesystem::path> FormReads::changed() const {
    // A change another window made is told before one made outside the program.
    const auto& counts = changeCounts();
    for (const auto& [key, noted] : counts_)
        if (const auto now = counts.find(key); now != counts.end() && now->second != noted.count)
            return std::filesystem::path(key);
    for (const auto& [key, noted] : counts_)
        if (!asRead(noted.stamp, stampOf(key))) return std::filesystem::path(key);
    return std::nullopt;
}

bool FormReads::hasRead(const std::filesystem::path& file) const { return counts_.contains(keyOf(file)); }

bool FormReads::removedSinceRead(const std::filesystem::path& file) const {
    const auto noted = counts_.find(keyOf(file));
    return noted != counts_.end() && removedSince(noted->second.stamp, stampOf(file));
}

ReadingAs::ReadingAs(FormReads& reads) : reads_(reads), outer_(innermost()) { innermost() = this; }

ReadingAs::~ReadingAs() { innermost() = outer_; }

FormReads* ReadingAs::current() { return innermost() ? &innermost()->reads_ : nullptr; }

void noteFileRead(const std::filesystem::path& file) {
    FormReads* reads = ReadingAs::current();
    if (!reads) return;
    // A walk reads one file record after record: once noted, the same path is let through as is.
    static std::uint64_t lastId = 0;
    static std::string lastPath;
    if (reads->id_ == lastId && file.native() == lastPath) return;
    reads->note(file);
    lastId = reads->id_;
    lastPath = file.native();
}

std::optional<std::filesystem::path> refuseChangedSave() {
    FormReads* reads = ReadingAs::current();
    if (!reads) return std::nullopt;
    auto changed = reads->changed();
    if (changed) {
        reads->refused_ = true;
        lastRefusal() = {*changed, reads->removedSinceRead(*changed)};
    }
    return changed;
}

bool readFilesChanged() {
    const FormReads* reads = ReadingAs::current();
    return reads && reads->changed();
}

std::optional<std::string> describeChangeSinceRead() {
    FormReads* reads = ReadingAs::current();
    const auto file = reads ? reads->changed() : std::nullopt;
    if (!file) return std::nullopt;
    lastRefusal() = {*file, reads->removedSinceRead(*file)};
    std::string told = describeFailure(*file, changedInAnotherWindow());
    // The form reloads at once, reading afresh.
    reads->forget();
    return told;
}

}  // namespace core
