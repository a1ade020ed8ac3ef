#include "core/incomplete_files.h"

#include "core/part_record_references.h"
#include "core/paths.h"

#include <algorithm>
#include <map>
#include <string>

namespace core {
namespace {

struct Noted {
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> told;
    std::map<std::filesystem::path, std::vector<std::string>> missing;
};

// The forms run on one thread; a test thread of its own keeps its own notes.
Noted& noted() {
    thread_local Noted notes;
    return notes;
}

bool contains(const std::vector<std::filesystem::path>& list, const std::filesystem::path& file) {
    return std::find(list.begin(), list.end(), file) != list.end();
}

class IncompleteRecordCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "record"; }
    std::string message(int) const override { return "file incompleto"; }
};

}  // namespace

void noteIncompleteFile(const std::filesystem::path& file) {
    const std::filesystem::path key = file.lexically_normal();
    if (!contains(noted().files, key)) noted().files.push_back(key);
}

std::vector<std::filesystem::path> takeUntoldIncompleteFiles() {
    std::vector<std::filesystem::path> untold;
    for (const auto& file : noted().files)
        if (!contains(noted().told, file)) {
            untold.push_back(file);
            noted().told.push_back(file);
        }
    return untold;
}

void noteMissingFields(const std::filesystem::path& file, std::vector<std::string> names) {
    noted().missing[file.lexically_normal()] = std::move(names);
}

void forgetIncompleteFiles() {
    // What was noted outside any action (a read while a form loads) is told at the end of the next.
    std::erase_if(noted().files, [](const std::filesystem::path& file) { return contains(noted().told, file); });
    std::erase_if(noted().missing, [](const auto& entry) { return !contains(noted().files, entry.first); });
    noted().told.clear();
}

void clearIncompleteFiles() { noted() = {}; }

Message incompleteFileMessage(const std::filesystem::path& file, std::string_view title) {
    noteIncompleteFileTold(file);
    std::string text = "Il file " + shownFilePath(file) + " è incompleto";
    if (const auto missing = noted().missing.find(file.lexically_normal()); missing != noted().missing.end()) {
        for (std::size_t i = 0; i < missing->second.size(); ++i)
            text += (i == 0 ? ": mancano " : ", ") + missing->second[i];
    }
    if (const std::string references = partRecordReferences(file); !references.empty()) text += "\n" + references;
    return {text, std::string(title), Message::Buttons::Ok, Message::Icon::Exclamation};
}

void noteIncompleteFileTold(const std::filesystem::path& file) {
    const std::filesystem::path key = file.lexically_normal();
    if (!contains(noted().files, key)) noted().files.push_back(key);
    if (!contains(noted().told, key)) noted().told.push_back(key);
}

std::string shownFilePath(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::filesystem::path shown = std::filesystem::relative(file, dataRoot(), ignored);
    const bool below = !shown.empty() && *shown.begin() != "..";
    return (below ? shown : file).generic_string();
}

std::error_code incompleteRecordError() {
    static const IncompleteRecordCategory category;
    return {1, category};
}

}  // namespace core
