#include "platform/ui/form_registry.h"

#include <cctype>

namespace ui {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void FormRegistry::add(std::string className, Factory factory) {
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
