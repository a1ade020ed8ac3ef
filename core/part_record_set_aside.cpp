#include "core/part_record_set_aside.h"

#include "core/disk_gate.h"
#include "core/file_io.h"
#include "core/incomplete_files.h"
#include "core/part_record_references.h"
#include "core/read_only_data.h"
#include "core/save_journal.h"

#include <cerrno>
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

// Writes `content` into a new file `copy`, flushed; the file is removed again when that fails.
std::error_code writeNewFile(const fs::path& copy, const std::vector<std::uint8_t>& content, bool& taken) {
    taken = false;
    const int fd = openFile(copy, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        taken = errno == EEXIST;
        return lastSystemError();
    }
    std::error_code error = writeAt(fd, content.data(), content.size(), 0);
    if (!error) error = flushFile(fd);
    ::close(fd);
    if (error) ::unlink(copy.c_str());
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
    const StagedSave* save = StagedSave::current();
    // Read-only data stores nothing, and a save already failed stores nothing either: there is
    // nothing to go on with, so nothing to ask.
    if (!question() || !save || save->error() || dataReadOnly()) return incompleteRecordError();
    noteIncompleteFileTold(file);
    if (!question()(partRecordQuestion(file, partBytes))) return incompleteRecordError();
    fs::path copy;
    return copyAside(file, copy);
}

std::error_code copyAside(const fs::path& file, fs::path& copy) {
    if (dataReadOnly()) return readOnlyRefusal();
    std::vector<std::uint8_t> content;
    if (std::error_code error = readWholeFile(file, content)) return error;
    const std::string base = file.filename().string() + ".incompleto-" + stampNow();
    for (int n = 1;; ++n) {
        copy = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        bool taken = false;
        const std::error_code error = writeNewFile(copy, content, taken);
        if (taken) continue;
        if (error) return error;
        // The save about to rely on the copy commits only once its name is on the disk too.
        return flushFolder(copy.parent_path());
    }
}

}  // namespace core
