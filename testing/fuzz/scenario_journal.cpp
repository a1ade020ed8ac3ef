/*
 * Writes a run's statements to a file that the destructor removes unless keep() was called.
 */
#include "testing/fuzz/scenario_journal.h"

#include <sstream>
#include <stdexcept>

namespace fuzz {

ScenarioJournal::ScenarioJournal(std::filesystem::path file, const std::string& heading) : file_(std::move(file)) {
    std::filesystem::create_directories(file_.parent_path());
    out_.open(file_, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot write " + file_.string());
    note(heading);
}

ScenarioJournal::~ScenarioJournal() {
    // Closed first, because Windows does not delete a file that is still open.
    out_.close();
    if (!keep_) {
        // The error code keeps remove() from throwing out of the destructor, which would end the
        // process.
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }
}

void ScenarioJournal::write(const std::string& statement) {
    out_ << statement << '\n';
    out_.flush();
}

void ScenarioJournal::note(const std::string& text) {
    // Split so that each line gets its own "# "; otherwise the second line of a note would read as
    // a statement.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out_ << "# " << line << '\n';
    out_.flush();
}

}  // namespace fuzz
