/*
 * Keeps, for each thread, which files were found incomplete, what is known about each, and which
 * were already told and at what length. Notes come in through the note functions and leave either
 * through takeUntoldIncompleteFiles or through incompleteFileMessage, and both mark the file as
 * told. forgetIncompleteFiles starts each action by dropping what the last one told, while the
 * told lengths stay so that an unchanged file is not taken again.
 */
#include "core/incomplete_files.h"

#include "core/part_record_references.h"
#include "core/paths.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace core {
namespace {

// A file as it was told: its length then. Told once, it is told again only once it has changed
// (set aside and mended, or cut again).
using Told = std::pair<std::filesystem::path, std::uintmax_t>;

// Paths are stored in lexically normal form, so two spellings of one path meet in one entry. files
// and toldNow hold no duplicates, and told has at most one length for each file.
struct Noted {
    std::vector<std::filesystem::path> files;  // noted in the current action and not yet told in it
    std::vector<std::filesystem::path> toldNow;  // told in the current action
    std::vector<Told> told;
    std::map<std::filesystem::path, std::vector<std::string>> missing;
    std::map<std::filesystem::path, std::pair<std::int64_t, std::int64_t>> declared;  // declared, held
};

// The forms run on one thread; a test thread of its own keeps its own notes.
Noted& noted() {
    thread_local Noted notes;
    return notes;
}

template <class T>
bool contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A length that cannot be read becomes the largest value instead of an exception, so a file that
// vanishes and later returns counts as changed both times.
Told asNow(const std::filesystem::path& file) {
    std::error_code missing;
    const std::uintmax_t length = std::filesystem::file_size(file, missing);
    return {file, missing ? static_cast<std::uintmax_t>(-1) : length};
}

// The older entry is replaced, so only the last told length counts: a file told at 452 bytes, then
// at 451, is told again if it returns to 452.
void markTold(const std::filesystem::path& file) {
    if (!contains(noted().toldNow, file)) noted().toldNow.push_back(file);
    Told now = asNow(file);
    std::erase_if(noted().told, [&](const Told& told) { return told.first == file; });
    noted().told.push_back(std::move(now));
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
    for (const auto& file : noted().files) {
        if (contains(noted().toldNow, file)) continue;
        // The comparison must come before markTold, which stores the present length and would make
        // every file look told. Files told in earlier actions are marked too, so the next
        // forgetIncompleteFiles drops them.
        if (!contains(noted().told, asNow(file))) untold.push_back(file);
        markTold(file);
    }
    return untold;
}

// Stores the names only and does not note the file itself; unless the file is also in files, the
// next forgetIncompleteFiles discards them.
void noteMissingFields(const std::filesystem::path& file, std::vector<std::string> names) {
    noted().missing[file.lexically_normal()] = std::move(names);
}

void noteDeclaredCount(const std::filesystem::path& file, std::int64_t declared, std::int64_t held) {
    noteIncompleteFile(file);
    noted().declared[file.lexically_normal()] = {declared, held};
}

// The order matters: files is pruned by toldNow, the details are then pruned by what is left in
// files, and toldNow is emptied last.
void forgetIncompleteFiles() {
    // What was noted outside any action (a read while a form loads) is told at the end of the next.
    std::erase_if(noted().files, [](const std::filesystem::path& file) { return contains(noted().toldNow, file); });
    std::erase_if(noted().missing, [](const auto& entry) { return !contains(noted().files, entry.first); });
    std::erase_if(noted().declared, [](const auto& entry) { return !contains(noted().files, entry.first); });
    noted().toldNow.clear();
}

void clearIncompleteFiles() { noted() = {}; }

Message incompleteFileMessage(const std::filesystem::path& file, std::string_view title) {
    noteIncompleteFileTold(file);
    std::string text = "Il file " + shownFilePath(file) + " è incompleto";
    bool detailed = false;
    if (const auto missing = noted().missing.find(file.lexically_normal()); missing != noted().missing.end()) {
        for (std::size_t i = 0; i < missing->second.size(); ++i)
            text += (i == 0 ? ": mancano " : ", ") + missing->second[i];
        // An empty list of names prints nothing, so the declared count must then follow a colon;
        // after names it follows a semicolon, as in ": mancano C4, C3; dichiara 3 record, ne
        // contiene 2".
        detailed = !missing->second.empty();
    }
    if (const auto declared = noted().declared.find(file.lexically_normal()); declared != noted().declared.end())
        text += (detailed ? "; dichiara " : ": dichiara ") + std::to_string(declared->second.first) + " record, ne contiene " +
                std::to_string(declared->second.second);
    if (const std::string references = partRecordReferences(file); !references.empty()) text += "\n" + references;
    return {text, std::string(title), Message::Buttons::Ok, Message::Icon::Exclamation};
}

void noteIncompleteFileTold(const std::filesystem::path& file) {
    const std::filesystem::path key = file.lexically_normal();
    if (!contains(noted().files, key)) noted().files.push_back(key);
    markTold(key);
}

std::string shownFilePath(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::filesystem::path shown = std::filesystem::relative(file, dataRoot(), ignored);
    // A failed conversion gives an empty path, and a first part of ".." means the file lies
    // outside the data root; both fall back to the path as given.
    const bool below = !shown.empty() && *shown.begin() != "..";
    return (below ? shown : file).generic_string();
}

std::error_code incompleteRecordError() {
    // An error_code keeps only a pointer to its category, and categories compare by address, so
    // one static object serves every call.
    static const IncompleteRecordCategory category;
    return {1, category};
}

}  // namespace core
