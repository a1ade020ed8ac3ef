#pragma once
// Searching an election for the file groups that hold data, and deleting groups or the whole
// election. Every name is taken inside the election's own folder.
#include "core/election_folder.h"
#include "core/file_numbers.h"

#include <string>
#include <vector>

namespace shell {

struct GroupProbe {
    int box = 0;
    bool probed = false;     // false: the probe file could not be opened; the box keeps its state
    bool holdsData = false;
};

struct ElectionSearch {
    std::vector<GroupProbe> probes;  // in probe order
    int found = 0;                   // groups that hold data
};

// Probes the groups in probe order: closes the group's file number and opens its probe file under
// it, a missing file being created empty, and leaves it open. Nothing is created when the
// election's folder does not exist: those probes fail.
ElectionSearch searchElection(const core::ElectionFolder& election, core::FileNumbers& numbers);

struct ElectionDeletion {
    // Files that are still there, and the folder (as "type/date") when it had to go and stayed.
    std::vector<std::string> notDeleted;
    bool complete() const { return notDeleted.empty(); }
};

// Deletes the files of the ticked groups (boxes 2 to 9) in box order; then, when `wholeFolder`,
// every ".tvd" file of the folder and the folder itself, leaving the type folder. A file that is
// not there counts as deleted. The folders that lost entries are flushed before it returns; the
// election's folder is named when one of them could not be.
ElectionDeletion deleteElectionFiles(const core::ElectionFolder& election, const std::vector<int>& tickedBoxes,
                                     bool wholeFolder);

}  // namespace shell
