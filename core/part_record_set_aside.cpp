#include "core/part_record_set_aside.h"

#include "core/disk_gate.h"
#include "core/file_io.h"
#include "core/form_reads.h"
#include "core/incomplete_files.h"
#include "core/part_record_references.h"
#include "core/read_only_data.h"
#include "core/save_journal.h"

#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace core {
namespace {

// The forms run on one thread; a test thread of its own asks no one.
PartRecordQuestion& question() {
    thread_local PartRecordQuestion ask;
    return ask;
}

std::string stampNow() {
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Writes `content` into the new file `temporary`, flushed; nothing of it is left when that fails.
// A file of that name is one an earlier copy left when the program was killed while writing it:
// no one else writes it while this program holds the data root.
std::error_code writeTemporaryCopy(const fs::path& temporary, const std::vector<std::uint8_t>& content) {
    std::error_code error;
    removeEntry(temporary, error);
    if (error) return error;
    const int fd = openFile(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return lastSystemError();
    error = writeAt(fd, content.data(), content.size(), 0);
    if (!error) error = flushFile(fd);
    ::close(fd);
    std::error_code ignored;
    if (error) removeEntry(temporary, ignored);
    return error;
}

}  // namespace

void setPartRecordQuestion(PartRecordQuestion ask) { question() = std::move(ask); }

Message partRecordQuestion(const fs::path& file, std::uint64_t partBytes) {
    const std::string references = partRecordReferences(file);
    return {"Il file " + shownFilePath(file) + " termina con un record incompleto (" + std::to_string(partBytes) +
                " byte). " + (references.empty() ? "" : references + ". ") + "Metterlo da parte e continuare?",
            "Attenzione!", Message::Buttons::YesNo, Message::Icon::Question};
}

std::error_code setAsidePartRecord(const fs::path& file, std::uint64_t partBytes) {
    // Read-only data stores nothing whatever the file holds: that is the reason the person is
    // given, and there is nothing to ask.
    if (dataReadOnly()) return readOnlyRefusal();
    StagedSave* save = StagedSave::current();
    // A save already failed stores nothing either.
    if (!question() || !save || save->error()) return incompleteRecordError();
    // Nor does one over files another window changed since the form read them: its commit would
    // refuse it, and that is the reason given, with nothing asked or set aside.
    if (const auto changed = refuseChangedSave()) {
        save->fail(changedInAnotherWindow(), *changed);
        return changedInAnotherWindow();
    }
    noteIncompleteFileTold(file);
    if (!question()(partRecordQuestion(file, partBytes))) return incompleteRecordError();
    fs::path copy;
    return copyAside(file, copy);
}

std::error_code copyAside(const fs::path& file, fs::path& copy) {
    if (dataReadOnly()) return readOnlyRefusal();
    std::vector<std::uint8_t> content;
    if (std::error_code error = readWholeFile(file, content)) return error;
    // The copy is written whole and flushed under a name of its own first, and only then given its
    // name: a kill or a full disk on the way never leaves a copy that looks like the file set aside.
    const fs::path folder = file.parent_path();
    const fs::path temporary = folder / ('.' + file.filename().string() + ".incompleto.tmp");
    if (std::error_code error = writeTemporaryCopy(temporary, content)) return error;
    const std::string base = file.filename().string() + ".incompleto-" + stampNow();
    std::error_code error;
    for (int n = 1;; ++n) {
        copy = folder / (n == 1 ? base : base + "-" + std::to_string(n));
        error = placeUnderNewName(temporary, copy);
        if (error != std::errc::file_exists) break;
    }
    // A temporary name that cannot go now goes with the next copy of the same file.
    std::error_code ignored;
    removeEntry(temporary, ignored);
    if (error) return error;
    // The save about to rely on the copy commits only once its name is on the disk too.
    return flushFolder(folder);
}

}  // namespace core
