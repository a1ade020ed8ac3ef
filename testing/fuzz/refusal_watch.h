#pragma once
// Watches the refusals of a save over files "modificato in un'altra finestra". A form is refused
// only for another window's change made since the form last read afresh all it rests on: since it
// was loaded (a new form reads everything anew) and since its last refusal (a refused form forgets
// what it read and loads again). A refusal with no action on any other window changing the disk
// since then is the form refused for its own steps, and the run fails there. A watch lives as long
// as one start of the program.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace harness {
class Session;
}

namespace ui {
class Form;
}

namespace fuzz {

class RefusalWatch {
public:
    void before(const harness::Session& session);
    // The problem found by the statement just played, which `changedDisk` or not, "" when there is
    // none.
    std::string after(const harness::Session& session, const std::string& statement, bool changedDisk);
    // The statement just played wrote files from outside the program (a file removed, cut or
    // poked by hand): a change by another hand than any form's, which may refuse any of them.
    void changedByHand();

private:
    // Whether a window other than `window` changed the disk at or after statement `since`.
    bool changedByAnotherSince(const std::string& window, std::size_t since) const;

    std::size_t statement_ = 0;             // the number of the statement being played, from 1
    std::size_t boxesBefore_ = 0;
    std::set<const ui::Form*> loadedBefore_;
    std::map<std::string, std::size_t> loadedAt_;    // by window (lower case): the statement that loaded it
    std::map<std::string, std::size_t> refusedAt_;   // by window: the statement of its last refusal
    std::vector<std::pair<std::size_t, std::string>> changes_;  // the statements that changed the disk, by window
};

// Whether a message box's text is a save refused over another window's change.
bool isRefusalOverAnotherWindow(const std::string& text);

// The window a statement acts on ("click frmX.cmdY" -> "frmx"), "" for one that acts on none.
std::string windowOfStatement(const std::string& statement);

}  // namespace fuzz
