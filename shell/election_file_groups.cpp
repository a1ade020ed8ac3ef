/*
 * Keeps the fixed table that ties each box to its probe file and to the files its deletion
 * removes, and turns the table's entries into file names. The rows must stay in box order from 2,
 * because a box is looked up by its position.
 */
#include "shell/election_file_groups.h"

#include <stdexcept>

namespace shell {

// Built at the first call and kept until the program ends, so references into it stay valid.
const std::array<ElectionFileGroup, 8>& electionFileGroups() {
    // Some names are in lower case as the deletion writes them; names match without regard to case.
    static const std::array<ElectionFileGroup, 8> groups = {{
        {2, "Straordinario - Autorizzazione e Liquidazione", "", 301, 3,
         {"", "meirin.tvd", "duedate.tvd", "quartum.tvd", "pentium.tvd"}},
        {3, "Conguaglio straordinario", "Congs.tvd", 145, 8, {"congs.tvd"}},
        {4, "Seggi normali 1\u00b0 turno", "Seggi.tvd", 216, 2, {"Seggi.tvd", "SosSeggi.tvd"}},
        {5, "Seggi normali ballottaggio", "SegSuf.tvd", 246, 5, {"SegSuf.tvd", "SosSegSuf.tvd"}},
        {6, "Seggi speciali 1\u00b0 turno", "Speciale.tvd", 216, 7, {"Speciale.tvd", "SosSpec.tvd"}},
        {7, "Seggi speciali ballottaggio", "SpecSufr.tvd", 224, 4, {"SpecSufr.tvd", "SspecSufr.tvd"}},
        {8, "Allegato A - contributi e ritenute", "Versum.tvd", 95, 6, {"Versum.tvd"}},
        {9, "Rendiconto", "Rendi.tvd", 152, 1, {"Rendi.tvd", "DivSt.tvd", "Tprov.tvd"}},
    }};
    return groups;
}

const ElectionFileGroup& electionFileGroup(int box) {
    // Checked before the subtraction below, which maps box 2 to row 0 and box 9 to row 7.
    if (box < 2 || box > 9) throw std::out_of_range("no file group for box " + std::to_string(box));
    return electionFileGroups()[static_cast<std::size_t>(box - 2)];
}

namespace {
// With the date "05-06-22" an empty name becomes "05-06-22.tvd"; other names come back unchanged.
std::string spelt(std::string_view name, std::string_view date) {
    return name.empty() ? std::string(date) + ".tvd" : std::string(name);
}
}  // namespace

std::string probeFileName(const ElectionFileGroup& group, std::string_view date) {
    return spelt(group.probeFile, date);
}

std::vector<std::string> fileNames(const ElectionFileGroup& group, std::string_view date) {
    std::vector<std::string> names;
    for (std::string_view name : group.files) names.push_back(spelt(name, date));
    return names;
}

}  // namespace shell
