#pragma once
// Watches the refusals of a save over files "modificato in un'altra finestra". A form is refused
// only for another window's change: while no action on any other window has changed the disk
// since the program started, such a refusal is the form refused for its own steps, and the run
// fails there.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace harness {
class Session;
}

namespace fuzz {

class RefusalWatch {
public:
    // A new start of the program on `root`: nothing has been changed by any window yet.
    void restart(const std::filesystem::path& root);
    void before(const harness::Session& session);
    // The problem found by the statement just played, "" when there is none.
    std::string after(const harness::Session& session, const std::string& statement);

private:
    std::filesystem::path root_;
    std::uint64_t changesBefore_ = 0;
    std::size_t boxesBefore_ = 0;
    std::set<std::string> changers_;   // the windows (lower case) whose actions changed the disk
};

// The window a statement acts on ("click frmX.cmdY" -> "frmx"), "" for one that acts on none.
std::string windowOfStatement(const std::string& statement);

}  // namespace fuzz
