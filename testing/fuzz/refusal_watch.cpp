#include "testing/fuzz/refusal_watch.h"

#include "core/form_reads.h"
#include "platform/ui/form.h"
#include "testing/session.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace fuzz {
namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

bool isRefusalOverAnotherWindow(const std::string& text) { return core::tellsChangeElsewhere(text); }

std::string windowOfStatement(const std::string& statement) {
    std::istringstream in(statement);
    std::string verb, target;
    in >> verb >> target;
    static const std::set<std::string> kActions = {"type", "paste", "caret", "key", "keys", "click", "dblclick", "hover",
                                                   "pick", "cell", "dblcell", "menu", "tab", "close", "show"};
    if (!kActions.contains(verb)) return {};
    return lowerCase(target.substr(0, target.find('.')));
}

void RefusalWatch::before(const harness::Session& session) {
    ++statement_;
    boxesBefore_ = session.messageBoxes.shown().size();
    const std::vector<ui::Form*> loaded = session.app.loadedForms();
    loadedBefore_ = {loaded.begin(), loaded.end()};
}

void RefusalWatch::changedByHand() { changes_.emplace_back(statement_, ""); }

bool RefusalWatch::changedByAnotherSince(const std::string& window, std::size_t since) const {
    return std::any_of(changes_.begin(), changes_.end(), [&](const auto& change) {
        return change.first >= since && change.second != window;
    });
}

std::string RefusalWatch::after(const harness::Session& session, const std::string& statement, bool changedDisk) {
    // A form loaded by this statement has read nothing before it.
    for (const ui::Form* form : session.app.loadedForms())
        if (!loadedBefore_.contains(form)) loadedAt_[lowerCase(form->className())] = statement_;
    // The start's own files, made before any window is acted on, are no window's change. A change
    // made by this statement counts for a refusal within it: the refusal may follow it.
    const std::string window = windowOfStatement(statement);
    if (!window.empty() && changedDisk) changes_.emplace_back(statement_, window);

    std::set<std::string> refusedNow;
    const auto& boxes = session.messageBoxes.shown();
    for (std::size_t i = boxesBefore_; i < boxes.size(); ++i) {
        const ui::MessageBoxRequest& box = boxes[i].request;
        if (!isRefusalOverAnotherWindow(box.text)) continue;
        // The form that says it is the one refused (another form's entry may run inside the action).
        const std::string refused = box.owner ? lowerCase(box.owner->className()) : window;
        if (refused.empty()) continue;
        const auto loaded = loadedAt_.find(refused);
        const auto last = refusedAt_.find(refused);
        const std::size_t loadedSince = loaded != loadedAt_.end() ? loaded->second : 0;
        const bool sinceRefusal = last != refusedAt_.end() && last->second + 1 > loadedSince;
        if (!changedByAnotherSince(refused, sinceRefusal ? last->second + 1 : loadedSince))
            return "refused for another window's change while only " + refused + " had changed the disk since it " +
                   (sinceRefusal ? "was last refused and loaded again" : "was loaded") + ": " + box.text;
        refusedNow.insert(refused);
    }
    for (const std::string& refused : refusedNow) refusedAt_[refused] = statement_;
    return {};
}

}  // namespace fuzz
