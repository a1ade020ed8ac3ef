#pragma once
// Watches the refusals of a save over files "modificato in un'altra finestra". A form is refused
// only for another window's change: while no action on any other window has changed the disk
// since the program started (a watch lives as long as one start), such a refusal is the form refused for its own steps, and the run
// fails there.
#include <cstddef>
#include <set>
#include <string>

namespace harness {
class Session;
}

namespace fuzz {

class RefusalWatch {
public:
    void before(const harness::Session& session);
    // The problem found by the statement just played, which `changedDisk` or not, "" when there is
    // none.
    std::string after(const harness::Session& session, const std::string& statement, bool changedDisk);

private:
    std::size_t boxesBefore_ = 0;
    std::set<std::string> changers_;   // the windows (lower case) whose actions changed the disk
};

// The window a statement acts on ("click frmX.cmdY" -> "frmx"), "" for one that acts on none.
std::string windowOfStatement(const std::string& statement);

}  // namespace fuzz
