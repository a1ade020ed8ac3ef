/*
 * Holds the factories as a vector of name and factory pairs, searched from the front with
 * core::sameName.
 */
#include "platform/ui/form_registry.h"

#include "core/paths.h"

namespace ui {

using core::sameName;   // names of forms match as file names do: without regard to case

void FormRegistry::add(std::string className, Factory factory) {
    // A name already present gets the new factory and keeps its place and spelling, so no two
    // entries match one name.
    for (auto& entry : entries_) {
        if (sameName(entry.first, className)) {
            entry.second = std::move(factory);
            return;
        }
    }
    entries_.emplace_back(std::move(className), std::move(factory));
}

const FormRegistry::Factory* FormRegistry::find(std::string_view className) const {
    for (const auto& entry : entries_)
        if (sameName(entry.first, className)) return &entry.second;
    return nullptr;
}

std::vector<std::string> FormRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& entry : entries_) out.push_back(entry.first);
    return out;
}

}  // namespace ui
