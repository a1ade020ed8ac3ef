#include "core/loaded_files.h"

#include "core/numbered_file.h"
#include "core/paths.h"

#include <unordered_map>

namespace core {
namespace {

std::string keyOf(const std::filesystem::path& file) { return file.lexically_normal().string(); }

std::unordered_map<std::string, std::uint64_t>& changeCounts() {
    static std::unordered_map<std::string, std::uint64_t> counts;
    return counts;
}

std::uint64_t countOf(const std::string& key) {
    const auto found = changeCounts().find(key);
    return found == changeCounts().end() ? 0 : found->second;
}

WritingBack* innermost = nullptr;

class ChangedCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "loaded files"; }
    std::string message(int) const override {
        return "\u00e8 stato modificato in un'altra finestra: ripetere la ricerca";
    }
};

const ChangedCategory& changedCategory() {
    static const ChangedCategory category;
    return category;
}

}  // namespace

std::uint64_t fileChangeCount(const std::filesystem::path& file) { return countOf(keyOf(file)); }

void countFileChange(const std::filesystem::path& file) {
    const std::filesystem::path normal = file.lexically_normal();
    ++changeCounts()[normal.string()];
    ++changeCounts()[normal.parent_path().string()];
}

std::error_code changedInAnotherWindow() { return {1, changedCategory()}; }

bool isChangedInAnotherWindow(const std::error_code& error) { return error.category() == changedCategory(); }

void LoadedFiles::note(const std::filesystem::path& file) {
    const std::string key = keyOf(file);
    counts_[key] = countOf(key);
}

void LoadedFiles::note(const std::filesystem::path& folder, std::string_view name) { note(resolveName(folder, name)); }

std::optional<std::filesystem::path> LoadedFiles::changed() const {
    for (const auto& [key, count] : counts_)
        if (countOf(key) != count) return std::filesystem::path(key);
    return std::nullopt;
}

std::optional<std::string> describeChangeSinceLoad(const LoadedFiles& loaded) {
    if (const auto file = loaded.changed()) return describeFailure(*file, changedInAnotherWindow());
    return std::nullopt;
}

void LoadedFiles::takeCurrentCounts() {
    for (auto& [key, count] : counts_) count = countOf(key);
}

WritingBack::WritingBack(LoadedFiles& loaded) : loaded_(loaded), outer_(innermost) { innermost = this; }

WritingBack::~WritingBack() { innermost = outer_; }

std::optional<std::filesystem::path> changedLoadedFile() {
    for (const WritingBack* scope = innermost; scope; scope = scope->outer_)
        if (auto file = scope->loaded_.changed()) return file;
    return std::nullopt;
}

void savedUnderWritingBack() {
    for (WritingBack* scope = innermost; scope; scope = scope->outer_) scope->loaded_.takeCurrentCounts();
}

}  // namespace core
