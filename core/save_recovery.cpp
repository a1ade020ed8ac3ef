#include "core/save_recovery.h"

#include "core/disk_gate.h"
#include "core/file_identity.h"
#include "core/file_io.h"
#include "core/paths.h"
#include "core/save_journal_file.h"
#include "core/save_steps.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace core {
namespace {

// Far beyond any file of the program (millions of records of a few hundred bytes), far below what
// would overflow an offset: a journal naming more was not written for a file of the program.
constexpr std::uint64_t kLargestFile = std::uint64_t{1} << 40;
constexpr char kNotTheSameFile[] = "il file è stato sostituito";
// Every file the journal identifies is another: the whole data root was copied or moved since.
constexpr char kRootCopied[] = "il file è stato copiato o spostato";

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

// A file the journal names, as it stands now: reached from the data root one folder at a time,
// never through a link.
struct Found {
    enum class Kind { File, Missing, FolderMissing, Folder, Link, NotAFile, BadPath, Unreadable } kind = Kind::BadPath;
    Descriptor folder;  // the folder the file is (or would be) in
    Descriptor file;    // open for reading and writing, when kind is File
    std::string name;
    struct stat status {};
    FileIdentity identity;  // when kind is File
    std::error_code error;  // for Unreadable
};

Found::Kind kindOfOpenError(int error) {
    switch (error) {
    case ENOENT: return Found::Kind::Missing;
    case ELOOP: return Found::Kind::Link;
    case EISDIR: return Found::Kind::Folder;
    case ENOTDIR: return Found::Kind::NotAFile;
    default: return Found::Kind::Unreadable;
    }
}

Found locate(const fs::path& root, const std::string& relative) {
    Found found;
    std::vector<std::string> parts;
    for (const fs::path& part : fs::path(relative)) parts.push_back(part.string());
    if (relative.empty() || fs::path(relative).is_absolute() ||
        std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty() || p == "." || p == ".."; }))
        return found;
    found.folder = Descriptor(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!found.folder.isOpen()) {
        found.kind = Found::Kind::FolderMissing;
        return found;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        Descriptor next(::openat(found.folder.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isOpen()) {
            const int error = errno;
            struct stat st {};
            const bool link = ::fstatat(found.folder.get(), parts[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
            found.kind = link ? Found::Kind::Link : error == ENOENT ? Found::Kind::FolderMissing : Found::Kind::NotAFile;
            found.error = {error, std::generic_category()};
            return found;
        }
        found.folder = std::move(next);
    }
    found.name = parts.back();
    found.file = Descriptor(openFileAt(found.folder.get(), found.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!found.file.isOpen()) {
        found.error = lastSystemError();
        found.kind = kindOfOpenError(errno);
        struct stat st {};
        if (found.kind != Found::Kind::Missing && ::fstatat(found.folder.get(), found.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(st.st_mode)) found.kind = Found::Kind::Link;
            else if (S_ISDIR(st.st_mode)) found.kind = Found::Kind::Folder;
        }
        return found;
    }
    if (::fstat(found.file.get(), &found.status) != 0 || (found.error = identifyFile(found.file.get(), found.identity))) {
        if (!found.error) found.error = lastSystemError();
        found.kind = Found::Kind::Unreadable;
        return found;
    }
    found.kind = S_ISREG(found.status.st_mode) ? Found::Kind::File : Found::Kind::NotAFile;
    return found;
}

// ---- the rules ----
// The one place that decides whether a file found now is the very file a journal entry was
// written for, and so may be changed (docs/saving.md, "The rules"). Returns why not, in Italian,
// or nothing when it is.
//  1. Its path lies below the data root, every folder on the way a real folder (no link), and the
//     offsets and lengths the entry names fit a file of the program.
//  2. A file the save changed must still be there, a plain file, the same one (sameFile(): its
//     inode, with its birth time or its file system's id, not the device number the disk happens
//     to have) and of a length the save could have left (between the shortest and the longest it
//     wrote).
//  3. A file the save created may be gone; if there, it must be a plain file no longer than the
//     save made it.
//  4. A missing file or folder is never created again: the file stays missing, and is told
//     (unless it was empty before the save, so that nothing of it is lost).
std::optional<std::string> whyNotItsFile(const journal::Entry& entry, const Found& found) {
    const auto fits = [](std::uint64_t offset, std::uint64_t size) { return offset <= kLargestFile && size <= kLargestFile - offset; };
    if (!fits(0, entry.originalLength) || !fits(0, entry.finalLength) || entry.wholeFrom > kLargestFile ||
        entry.extentsReach > kLargestFile)
        return "le posizioni registrate non sono possibili per un file del programma";
    switch (found.kind) {
    case Found::Kind::BadPath: return "il percorso registrato esce dalla cartella dei dati";
    case Found::Kind::Link: return "il percorso passa per un collegamento";
    case Found::Kind::Folder: return "al posto del file c'è una cartella";
    case Found::Kind::NotAFile: return "il file è stato sostituito da qualcosa che non è un file";
    case Found::Kind::Unreadable: return "il file non può essere aperto (" + found.error.message() + ")";
    case Found::Kind::FolderMissing:
    case Found::Kind::Missing:
        if (!entry.existed || entry.originalLength == 0) return std::nullopt;
        return found.kind == Found::Kind::Missing ? "il file è stato cancellato" : "la cartella del file è stata cancellata";
    case Found::Kind::File: break;
    }
    const auto length = static_cast<std::uint64_t>(found.status.st_size);
    if (!entry.existed) {
        if (entry.fingerprinted && length > entry.finalLength) return "al posto del file che il salvataggio creava c'è un altro file";
        return std::nullopt;
    }
    if (entry.identified && !sameFile(entry.identity, found.identity)) return kNotTheSameFile;
    // The journals of the earlier layouts do not say how long the save made a file.
    if (entry.fingerprinted) {
        const std::uint64_t shortest = std::min({entry.originalLength, entry.wholeFrom, entry.finalLength});
        const std::uint64_t longest = std::max(entry.originalLength, entry.finalLength);
        if (length < shortest || length > longest) return "il file è stato sostituito";
    }
    return std::nullopt;
}

// ---- acting on the files ----

struct Journalled {
    const journal::Entry* entry = nullptr;
    Found found;
};

bool holdsItsSave(Journalled& file) {
    const journal::Entry& entry = *file.entry;
    if (!entry.fingerprinted) return false;
    if (file.found.kind != Found::Kind::File || static_cast<std::uint64_t>(file.found.status.st_size) != entry.finalLength)
        return false;
    std::vector<std::uint8_t> content(static_cast<std::size_t>(file.found.status.st_size));
    std::size_t got = 0;
    if (readAt(file.found.file.get(), content.data(), content.size(), 0, got) || got != content.size()) return false;
    return journal::fingerprintOf(entry, content) == entry.fingerprint;
}

std::error_code putBack(const fs::path& path, Journalled& file) {
    const journal::Entry& entry = *file.entry;
    Found& found = file.found;
    if (found.kind != Found::Kind::File) return {};
    if (!entry.existed) {
        if (std::error_code error = saveFaultAt(SaveStep::FileWrite, path)) return error;
        if (std::error_code error = removeEntryAt(found.folder.get(), found.name.c_str()); error && error != std::errc::no_such_file_or_directory)
            return error;
        return {};
    }
    const int fd = found.file.get();
    if (std::error_code error = saveFaultAt(SaveStep::FileWrite, path)) return error;
    std::error_code error;
    journal::forEachExtent(entry, [&](std::uint64_t offset, ConstBytes old) {
        if (!error) error = writeAt(fd, old.data(), old.size(), offset);
    });
    if (error) return error;
    return resizeFile(fd, entry.originalLength);
}

// Flushes a file put back or confirmed, and every folder from its own up to the data root.
std::error_code flushUpToRoot(const fs::path& root, Journalled& file, std::set<fs::path>& foldersFlushed) {
    const fs::path path = root / file.entry->relativePath;
    if (file.found.kind == Found::Kind::File && file.entry->existed) {
        if (std::error_code error = saveFaultAt(SaveStep::FileFlush, path)) return error;
        if (std::error_code error = flushFile(file.found.file.get())) return error;
    }
    for (fs::path folder = path.parent_path();; folder = folder.parent_path()) {
        if (foldersFlushed.insert(folder).second && fs::is_directory(fs::symlink_status(folder))) {
            if (std::error_code error = saveFaultAt(SaveStep::FolderFlush, folder)) return error;
            if (std::error_code error = flushFolder(folder)) return error;
        }
        if (folder == root || !folder.has_relative_path() || folder == folder.parent_path()) break;
    }
    return {};
}

std::vector<HalfSavedFile> settle(const fs::path& root, const std::vector<journal::Entry>& entries, bool mayBeStored,
                                  bool& stored) {
    std::vector<HalfSavedFile> troubled;
    std::vector<Journalled> own;
    std::size_t identified = 0, others = 0;
    for (const journal::Entry& entry : entries) {
        Journalled file{&entry, locate(root, entry.relativePath)};
        std::optional<std::string> why = whyNotItsFile(entry, file.found);
        if (entry.identified && file.found.kind == Found::Kind::File) {
            ++identified;
            if (!sameFile(entry.identity, file.found.identity)) ++others;
        }
        if (why)
            troubled.push_back({entry.relativePath, std::move(*why)});
        else
            own.push_back(std::move(file));
    }
    // Every file it knows is another: the data root is a copy, whose files the journal was not
    // written for, those the save made included. It is left whole as it is.
    if (identified > 0 && others == identified) {
        for (HalfSavedFile& file : troubled)
            if (file.reason == kNotTheSameFile) file.reason = kRootCopied;
        for (const Journalled& file : own) troubled.push_back({file.entry->relativePath, kRootCopied});
        own.clear();
    }
    // Stored when every file that is still its own holds what the save stored; otherwise each of
    // them goes back.
    stored = mayBeStored && !own.empty() && std::all_of(own.begin(), own.end(), holdsItsSave);
    std::set<fs::path> foldersFlushed;
    for (Journalled& file : own) {
        std::error_code error = stored ? std::error_code() : putBack(root / file.entry->relativePath, file);
        if (!error) error = flushUpToRoot(root, file, foldersFlushed);
        if (error) troubled.push_back({file.entry->relativePath, "il file non ha potuto essere rimesso com'era (" + error.message() + ")"});
    }
    return troubled;
}

// Empties the journal for good: its head and its completion mark zeroed, flushed.
std::error_code wipeFlushed(const fs::path& journal, int fd) {
    if (std::error_code error = saveFaultAt(SaveStep::JournalRemove, journal)) return error;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return lastSystemError();
    const std::uint8_t zeros[journal::kCompletionMarkSize] = {};
    if (std::error_code error = writeAt(fd, zeros, std::min<std::size_t>(sizeof zeros, static_cast<std::size_t>(st.st_size)), 0))
        return error;
    if (static_cast<std::size_t>(st.st_size) > 2 * sizeof zeros)
        if (std::error_code error = writeAt(fd, zeros, sizeof zeros, static_cast<std::uint64_t>(st.st_size) - sizeof zeros))
            return error;
    return flushFile(fd);
}

// Keeps the journal under a name of its own (".journal.<date and time>"), so that the next save
// writes a new one.
std::error_code setAside(const fs::path& root, fs::path& keptAs) {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path target = root / (std::string(journal::kFileName) + "." + stamp);
    for (int n = 2; fs::exists(fs::symlink_status(target)); ++n)
        target = root / (std::string(journal::kFileName) + "." + stamp + "-" + std::to_string(n));
    if (std::error_code error = saveFaultAt(SaveStep::JournalRemove, root / journal::kFileName)) return error;
    if (std::error_code error = renameEntry(root / journal::kFileName, target)) return error;
    keptAs = target;
    if (std::error_code error = saveFaultAt(SaveStep::FolderFlush, root)) return error;
    return flushFolder(root);
}

// "Elezioni/POLITICHE/01-01-24/Rendi.tvd" as the person knows it.
std::string describeFile(const std::string& relativePath) {
    std::vector<std::string> parts;
    for (const fs::path& part : fs::path(relativePath)) parts.push_back(part.string());
    if (parts.size() == 4 && sameName(parts[0], kElezioniFolder))
        return parts[3] + " dell'elezione " + parts[1] + " del " + parts[2];
    return relativePath;
}

}  // namespace

std::string RecoveryReport::message() const {
    if (outcome != Outcome::SetAside) return {};
    if (!foreign.empty())
        return "Nella cartella dei dati, al posto del file in cui il programma registra i salvataggi in corso, c'era " + foreign +
               " così com'era. I salvataggi continuano normalmente.";
    std::string text = "L'ultimo salvataggio è stato interrotto (il programma è stato chiuso o è mancata la corrente) "
                       "e non ha potuto essere annullato per intero";
    text += damaged ? ": la sua registrazione è stata danneggiata dopo l'interruzione, e nessun file è stato toccato.\n"
                    : ".\n";
    if (files.empty()) return text + "I file di quel salvataggio potrebbero essere salvati solo in parte.";
    text += "Questi file potrebbero essere salvati solo in parte:";
    for (const HalfSavedFile& file : files) text += "\n- " + describeFile(file.relativePath) + (file.reason.empty() ? "" : ": " + file.reason);
    return text + "\nControllarne i dati prima di continuare.";
}

std::vector<HalfSavedFile> undoJournalledSave(const fs::path& root, const std::vector<journal::Entry>& entries) {
    bool stored = false;
    return settle(root, entries, false, stored);
}

namespace {

fs::path normalRoot() {
    fs::path root = dataRoot().lexically_normal();
    if (!root.has_filename()) root = root.parent_path();
    return root;
}

}  // namespace

std::error_code settleInterruptedSave(RecoveryReport& result) {
    result = {};
    const fs::path root = normalRoot();
    const fs::path journalPath = root / journal::kFileName;
    // Read only: a data root with no journal to act on needs no write.
    Descriptor journalFile(::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!journalFile.isOpen() && errno != ELOOP) return errno == ENOENT ? std::error_code() : lastSystemError();
    struct stat st {};
    if (journalFile.isOpen() && ::fstat(journalFile.get(), &st) != 0) return lastSystemError();
    if (!journalFile.isOpen() || !S_ISREG(st.st_mode)) {
        // Not the program's own journal: kept aside unread, so that the saves write one of their own.
        result.outcome = RecoveryReport::Outcome::SetAside;
        result.foreign = !journalFile.isOpen()     ? "un collegamento, che è stato messo da parte"
                         : S_ISDIR(st.st_mode) ? "una cartella, che è stata messa da parte"
                                               : "qualcosa che non è un file, che è stato messo da parte";
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    if (std::error_code error = readAt(journalFile.get(), bytes.data(), bytes.size(), 0, got)) return error;
    bytes.resize(got);
    const auto wipe = [&] {
        const Descriptor writable(openFile(journalPath, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        return writable.isOpen() ? wipeFlushed(journalPath, writable.get()) : lastSystemError();
    };

    journal::Inspection found = journal::inspect(bytes);
    switch (found.state) {
    case journal::Inspection::State::Nothing: return {};
    case journal::Inspection::State::Torn: return wipe();
    case journal::Inspection::State::Damaged:
        result.outcome = RecoveryReport::Outcome::SetAside;
        result.damaged = true;
        for (std::string& path : found.namedPaths) result.files.push_back({std::move(path), {}});
        return {};
    case journal::Inspection::State::Whole: break;
    }
    bool stored = false;
    result.files = settle(root, found.entries, true, stored);
    if (!result.files.empty()) {
        result.outcome = RecoveryReport::Outcome::SetAside;
        return {};
    }
    result.outcome = stored ? RecoveryReport::Outcome::AlreadyStored : RecoveryReport::Outcome::Undone;
    return wipe();
}

std::error_code setInterruptedSaveAside(RecoveryReport& report) {
    if (report.outcome != RecoveryReport::Outcome::SetAside || !report.keptAs.empty()) return {};
    return setAside(normalRoot(), report.keptAs);
}

std::error_code recoverInterruptedSave(RecoveryReport* report) {
    RecoveryReport ignored;
    RecoveryReport& result = report ? *report : ignored;
    if (std::error_code error = settleInterruptedSave(result)) return error;
    return setInterruptedSaveAside(result);
}

void settleSaveJournal() {
    const fs::path journalPath = dataRoot() / journal::kFileName;
    const Descriptor journalFile(::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (journalFile.isOpen() && !saveFaultAt(SaveStep::JournalFlush, journalPath)) flushFile(journalFile.get());
}

}  // namespace core
