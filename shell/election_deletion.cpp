#include "shell/election_deletion.h"

#include "shell/election_file_groups.h"

#include "core/file_io.h"
#include "core/folders.h"
#include "core/save_journal.h"
#include "core/save_recovery.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace shell {
namespace {

bool isGone(const std::error_code& error) {
    return !error || error == std::errc::no_such_file_or_directory;
}

void addOnce(std::vector<std::string>& names, std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

// A folder's entries reach the disk, so that a power cut cannot bring back what left it.
std::error_code flushEntries(const fs::path& folder) {
    if (std::error_code error = core::saveFaultAt(core::SaveStep::FolderFlush, folder)) return error;
    return core::flushFolder(folder);
}

}  // namespace

ElectionSearch searchElection(const core::ElectionFolder& election, core::FileNumbers& numbers) {
    ElectionSearch search;
    const fs::path folder = election.path();
    for (int box : kProbeOrder) {
        const ElectionFileGroup& group = electionFileGroup(box);
        GroupProbe probe{box};
        numbers.close(group.fileNumber);
        // The folder must be there already: opening inside it creates at most the probe file.
        std::error_code error;
        if (fs::is_directory(folder, error)) {
            const core::RecordFile& file =
                numbers.open(group.fileNumber, folder, probeFileName(group, election.date()), group.recordLength);
            probe.probed = file.isOpen();
            probe.holdsData = probe.probed && file.holdsData();
        }
        if (probe.holdsData) ++search.found;
        search.probes.push_back(probe);
    }
    return search;
}

ElectionDeletion deleteElectionFiles(const core::ElectionFolder& election, const std::vector<int>& tickedBoxes,
                                     bool wholeFolder) {
    ElectionDeletion result;
    const fs::path folder = election.path();
    // The last save's journal is wiped for good first: a power cut must not keep it marked, naming
    // files that are gone.
    core::settleSaveJournal();
    for (const ElectionFileGroup& group : electionFileGroups()) {
        if (std::find(tickedBoxes.begin(), tickedBoxes.end(), group.box) == tickedBoxes.end()) continue;
        for (const std::string& name : fileNames(group, election.date()))
            if (!isGone(core::deleteFile(folder, name))) addOnce(result.notDeleted, name);
    }
    const std::string folderName = folder.parent_path().filename().string() + "/" + folder.filename().string();
    if (wholeFolder) {
        for (const fs::path& file : core::deleteMatching(folder, "*.tvd").failed)
            addOnce(result.notDeleted, file.filename().string());
        const std::error_code error = core::removeEmptyFolder(folder.parent_path(), folder.filename().string());
        if (!isGone(error)) addOnce(result.notDeleted, folderName);
    }
    // Nothing is told deleted before the folders that lost it are flushed: the election's own, and
    // the type folder once the election's folder has gone from it. One that cannot be flushed may
    // bring its files back, and is named.
    std::error_code exists;
    if (fs::is_directory(folder, exists))
        if (flushEntries(folder)) addOnce(result.notDeleted, folderName);
    if (wholeFolder && !fs::exists(folder, exists))
        if (flushEntries(folder.parent_path())) addOnce(result.notDeleted, folderName);
    return result;
}

}  // namespace shell
