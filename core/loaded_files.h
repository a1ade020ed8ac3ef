#pragma once
// What the forms used to note of their own accord; the record layer notes every read now
// (form_reads.h). Kept until every form has left it.
#include "core/form_reads.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class LoadedFiles {
public:
    void clear() {}
    void note(const std::filesystem::path&) {}
    void note(const std::filesystem::path&, std::string_view) {}
    void takeCurrentCounts() {}
    bool changed() const {
        const FormReads* reads = ReadingAs::current();
        return reads && reads->changed();
    }
};

class WritingBack {
public:
    explicit WritingBack(LoadedFiles&) {}
};

// What a form tells before its save when a file it read changed since in another window (the
// file below the data root, then the refusal), or nothing. A change found refuses the form's
// save as its commit would.
std::optional<std::string> describeChangeSinceLoad(const LoadedFiles&);

}  // namespace core
