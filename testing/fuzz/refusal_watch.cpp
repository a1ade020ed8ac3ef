#include "testing/fuzz/refusal_watch.h"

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
    boxesBefore_ = session.messageBoxes.shown().size();
}

std::string RefusalWatch::after(const harness::Session& session, const std::string& statement, bool changedDisk) {
    const std::string window = windowOfStatement(statement);
    const auto& boxes = session.messageBoxes.shown();
    for (std::size_t i = boxesBefore_; i < boxes.size(); ++i) {
        const ui::MessageBoxRequest& box = boxes[i].request;
        if (box.text.find("in un'altra finestra") == std::string::npos) continue;
        // The form that says it is the one refused (another form's entry may run inside the action).
        const std::string refused = box.owner ? lowerCase(box.owner->className()) : window;
        const bool otherChanged = std::any_of(changers_.begin(), changers_.end(),
                                              [&](const std::string& changer) { return changer != refused; });
        if (!refused.empty() && !otherChanged)
            return "refused for another window's change while only " + refused +
                   " had changed the disk since the start: " + box.text;
    }
    // The start's own files, made before any window is acted on, are no window's change.
    if (!window.empty() && changedDisk) changers_.insert(window);
    return {};
}

}  // namespace fuzz
