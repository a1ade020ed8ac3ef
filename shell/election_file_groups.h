#pragma once
// The groups of an election's record files that the deletion form offers: one box each, a probe
// file whose length tells whether the group holds data, and the files deleting the group removes.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct ElectionFileGroup {
    int box;                      // the form's check box: 2 for Check2 ... 9 for Check9
    std::string_view caption;
    std::string_view probeFile;   // empty: the employee overtime file, named after the date
    std::size_t recordLength;     // of the probe file
    int fileNumber;               // the probe is opened under it
    std::vector<std::string_view> files;  // deleted in this order; empty name: the date file
};

// In box order, Check2 to Check9.
const std::array<ElectionFileGroup, 8>& electionFileGroups();
const ElectionFileGroup& electionFileGroup(int box);

// The boxes in the order the search probes their files.
inline constexpr std::array<int, 8> kProbeOrder = {7, 5, 2, 3, 4, 9, 8, 6};

// The file names of a group for the election of `date`, the date file spelt out.
std::string probeFileName(const ElectionFileGroup& group, std::string_view date);
std::vector<std::string> fileNames(const ElectionFileGroup& group, std::string_view date);

}  // namespace shell
