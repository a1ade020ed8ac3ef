/*
 * Finds the records of sibling files that refer to a record stored only in part, and words them
 * for the person. partRecordReferences() works out the part's number from the file's length, then
 * looks for it in two ways: as a number stored in substitute records, and as a position in the
 * files numbered like the employees. An empty string means there is nothing to tell.
 */
#include "core/part_record_references.h"

#include "core/file_io.h"
#include "core/paths.h"
#include "core/record_bytes.h"
#include "core/record_file.h"
#include "core/records/record_files.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace core {
namespace {

// The files of an election whose record n belongs to employee n; the employee file is named after
// the election's date, which names its folder too.
std::vector<std::string> employeeNumbered(const fs::path& folder) {
    return {folder.filename().string() + ".tvd", "Quartum.tvd", "Pentium.tvd", "Congs.tvd", "Congs1.tvd"};
}

// A member file and the file of its substitutes, which keep the member's record number.
struct SubstituteLink {
    std::string_view members;
    std::string_view substitutes;
};
constexpr std::array kSubstituteLinks{SubstituteLink{"Seggi.tvd", "SosSeggi.tvd"},
                                      SubstituteLink{"Speciale.tvd", "SosSpec.tvd"}};

// The content of `name` in `folder` when it is there; nothing is made.
std::vector<std::uint8_t> contentOf(const fs::path& folder, std::string_view name) {
    std::vector<std::uint8_t> content;
    const fs::path file = resolveName(folder, name);
    std::error_code ignored;
    // A file that is missing, not regular or unreadable counts as empty: it adds no reference and
    // stops nothing.
    if (!fs::is_regular_file(file, ignored) || readWholeFile(file, content)) content.clear();
    return content;
}

std::string numbers(const std::vector<std::int64_t>& records) {
    std::string text;
    for (std::int64_t n : records) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

}  // namespace

std::string partRecordReferences(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::optional<std::size_t> recordLength = recordLengthOf(name);
    struct stat st {};
    if (!recordLength || ::stat(file.c_str(), &st) != 0) return {};
    const auto length = static_cast<std::uint64_t>(st.st_size);
    // No remainder means that the records are whole, and an empty file passes here too.
    if (length % *recordLength == 0) return {};
    // Records count from 1, so the part comes right after the whole ones: 582 bytes at 216 each
    // are 2 records, and the part is number 3.
    const std::int64_t part = recordCount(length, *recordLength) + 1;
    const fs::path folder = file.parent_path();

    std::vector<std::pair<std::string, std::vector<std::int64_t>>> pointing;
    for (const SubstituteLink& link : kSubstituteLinks) {
        if (!sameName(link.members, name)) continue;
        const std::vector<std::uint8_t> substitutes = contentOf(folder, link.substitutes);
        std::vector<std::int64_t> records;
        // Only whole substitute records are compared; a cut last one is left out. Members 3, 1, 3
        // against part 3 give records 1 and 3.
        for (std::size_t at = 0; at + SubstituteRecord::kSize <= substitutes.size(); at += SubstituteRecord::kSize)
            if (getInt16(ConstBytes(substitutes).subspan(at), SubstituteRecord::RecCompo.offset) == part)
                records.push_back(static_cast<std::int64_t>(at / SubstituteRecord::kSize) + 1);
        if (!records.empty()) pointing.emplace_back(std::string(link.substitutes), records);
    }
    const std::vector<std::string> family = employeeNumbered(folder);
    const bool inFamily = std::any_of(family.begin(), family.end(), [&](const std::string& f) { return sameName(f, name); });
    for (const std::string& other : family) {
        if (!inFamily || sameName(other, name)) continue;
        const std::optional<std::size_t> otherLength = recordLengthOf(other);
        // Here the position itself is the link, so the other file refers to the part when it holds
        // that record whole. For part 2, a file of 293 bytes at 145 each does (290 are needed),
        // and one of 241 bytes at 241 each does not.
        if (otherLength && contentOf(folder, other).size() >= static_cast<std::uint64_t>(part) * *otherLength)
            pointing.emplace_back(other, std::vector<std::int64_t>{part});
    }
    if (pointing.empty()) return {};
    std::string text = "Al record incompleto (n. " + std::to_string(part) + ") si riferiscono: ";
    for (std::size_t i = 0; i < pointing.size(); ++i)
        text += (i ? ", " : "") + pointing[i].first + " (record " + numbers(pointing[i].second) + ")";
    return text;
}

}  // namespace core
