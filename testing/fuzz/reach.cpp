/*
 * Notes what each played statement brought about: forms left visible, save signs and refusals. The
 * caller runs before(), plays the statement, then runs after(); in between, show() collects the
 * message boxes and passes them on to the session's own. after() matches the boxes to signs by
 * form and, for a click on a save button, compares the record files with the stamps before() took.
 * The counts go straight into the caller's Reach, which must outlive the watch, as must the
 * session.
 */
#include "testing/fuzz/reach.h"

#include "platform/ui/ui.h"
#include "testing/fuzz/refusal_watch.h"
#include "testing/fuzz/save_signs.h"
#include "testing/scenario/statement_lexer.h"

#include <cctype>
#include <sstream>

namespace fuzz {
namespace {

// The conditional yields the field itself, not a copy, so the increment lands in `seen`.
void count(SignCount& seen, bool walking) { ++(walking ? seen.walked : seen.random); }

// "FORM.CONTROL" of an action on a control, "" for any other statement.
std::string actedControl(const std::string& statement) {
    std::string error;
    const auto tokens = harness::splitStatement(statement, error);
    // A quoted second token is text, not a control. A statement that does not split counts as
    // acting on none.
    if (!tokens || tokens->size() < 2 || (*tokens)[1].quoted) return "";
    const std::string& keyword = (*tokens)[0].text;
    // Only clicks are tied to a save button; a save set off by a key is noticed through its
    // message alone.
    if (keyword != "click" && keyword != "dblclick") return "";
    return (*tokens)[1].text;
}

// Ignores case. The casts matter: tolower is undefined for a negative char, which an accented byte
// can be.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The sign whose save button the statement clicks; saveSigns().size() when none.
std::size_t savingSign(const std::string& statement) {
    const auto& signs = saveSigns();
    const std::string control = actedControl(statement);
    if (control.empty()) return signs.size();
    // Signs without a saving control are passed over, and the first match wins, so a form and
    // control pair should stand in one sign only.
    for (std::size_t s = 0; s < signs.size(); ++s)
        if (!signs[s].savingControl.empty() &&
            sameName(control, std::string(signs[s].form) + "." + std::string(signs[s].savingControl)))
            return s;
    return signs.size();
}

}  // namespace

void Reach::add(const Reach& other) {
    forms.insert(other.forms.begin(), other.forms.end());
    for (const auto& [sign, seen] : other.signs) {
        // operator[] starts a sign not met before at zero, so signs found only in `other` are
        // taken over too.
        signs[sign].walked += seen.walked;
        signs[sign].random += seen.random;
    }
    refusals.walked += other.refusals.walked;
    refusals.random += other.refusals.random;
}

// A sign line reads "sign 3 1 0": index, walked, random. parse() splits on white space, so a form
// name must not contain any.
std::string Reach::serialize() const {
    std::ostringstream out;
    for (const auto& form : forms) out << "form " << form << "\n";
    for (const auto& [sign, seen] : signs) out << "sign " << sign << " " << seen.walked << " " << seen.random << "\n";
    out << "refusals " << refusals.walked << " " << refusals.random << "\n";
    return out.str();
}

Reach Reach::parse(const std::string& text) {
    Reach reach;
    std::istringstream in(text);
    for (std::string kind; in >> kind;) {
        if (kind == "form") {
            std::string form;
            in >> form;
            reach.forms.insert(form);
        } else if (kind == "sign") {
            std::size_t sign = 0;
            SignCount seen;
            in >> sign >> seen.walked >> seen.random;
            // The index is a position in saveSigns(), so both processes need the same table; one
            // past its end is dropped. A repeated sign line replaces the earlier one, it does not
            // add to it.
            if (sign < saveSigns().size()) reach.signs[sign] = seen;
        } else if (kind == "refusals") {
            in >> reach.refusals.walked >> reach.refusals.random;
        }
    }
    return reach;
}

ReachWatch::Stamps ReachWatch::recordStamps(const std::filesystem::path& dataRoot) {
    Stamps stamps;
    std::error_code error;
    // The report databases change with every printout: only the record files tell a save.
    for (auto it = std::filesystem::recursive_directory_iterator(dataRoot, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (error) break;
        if (it->is_directory(error) && sameName(it->path().filename().string(), "Stampe")) {
            // Keeps the iterator from descending into the folder just matched.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error)) continue;
        const auto size = it->file_size(error);
        const auto time = it->last_write_time(error);
        if (!error) stamps[it->path()] = {size, time};
    }
    return stamps;
}

ReachWatch::ReachWatch(Reach& reach, harness::Session& session) : reach_(reach), session_(session) {
    session_.app.setMessageBoxes(this);
}

// Puts the session's own boxes back, so that the application is not left pointing at a dead watch.
ReachWatch::~ReachWatch() { session_.app.setMessageBoxes(&session_.messageBoxes); }

ui::MsgAnswer ReachWatch::show(const ui::MessageBoxRequest& request) {
    // The icon alone decides: any Critical or Exclamation box counts as a refusal for after(),
    // whatever its text. A box without an owner gets an empty name, which matches no sign.
    const bool refusal = request.icon == ui::MsgIcon::Critical || request.icon == ui::MsgIcon::Exclamation;
    boxes_.push_back({request.owner ? request.owner->className() : "", request.text, refusal});
    return session_.messageBoxes.show(request);
}

void ReachWatch::before(const std::string& statement) {
    boxes_.clear();
    stamps_.clear();
    // The files are looked at only around a click on a save button: the other actions write
    // nothing that counts.
    if (savingSign(statement) < saveSigns().size()) stamps_ = recordStamps(session_.dataRoot());
}

void ReachWatch::after(const std::string& statement, bool walking) {
    // Looked at once the statement is over: a form shown and closed within it is not noted here,
    // though its boxes still count below.
    for (const ui::Form* form : session_.app.loadedForms())
        if (form->visible()) reach_.forms.insert(form->className());

    const auto& signs = saveSigns();
    bool refused = false;
    for (const Box& box : boxes_) {
        refused = refused || box.refusal;
        if (isRefusalOverAnotherWindow(box.text)) count(reach_.refusals, walking);
        for (std::size_t s = 0; s < signs.size(); ++s) {
            if (!sameName(signs[s].form, box.owner)) continue;
            // The message need only begin the text, as numbers may follow: "Inserimento Componenti
            // del seggio n. 4" matches frmSeggi's first message. The break keeps one box from
            // counting twice for the same sign.
            for (std::string_view message : signs[s].messages)
                if (box.text.rfind(message, 0) == 0) {
                    count(reach_.signs[s], walking);
                    break;
                }
        }
    }
    boxes_.clear();

    const std::size_t sign = savingSign(statement);
    // A refusal anywhere in the statement rules out the file check, even if some file did change.
    if (sign == signs.size() || refused) return;
    // A record written: a file grown or rewritten, not merely made empty by an opening.
    const Stamps now = recordStamps(session_.dataRoot());
    // Counts at most once per statement. A file going from 0 to 120 bytes counts, a new one of 0
    // bytes does not, and a removed one is not noticed. A sign with both a message and a saving
    // control can be counted above and here for the same click, so the counts show that saves were
    // reached, not how many there were.
    for (const auto& [path, stamp] : now) {
        const auto old = stamps_.find(path);
        if (stamp.first > 0 && (old == stamps_.end() || old->second != stamp)) {
            count(reach_.signs[sign], walking);
            break;
        }
    }
}

}  // namespace fuzz
