#pragma once
// The scenario a fuzz run writes as it goes: each statement is on disk, flushed, before it is
// played, so that whatever ends the process (a crash, a sanitizer report, a hang cut short) leaves
// the statements up to the one that did it. A run that ends well discards it.
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

class ScenarioJournal {
public:
    ScenarioJournal(std::filesystem::path file, const std::string& heading);
    ~ScenarioJournal();
    ScenarioJournal(const ScenarioJournal&) = delete;
    ScenarioJournal& operator=(const ScenarioJournal&) = delete;

    const std::filesystem::path& file() const { return file_; }
    void write(const std::string& statement);
    // A comment line ("# ...") after the statements.
    void note(const std::string& text);
    // Keeps the file when the journal goes (a failure); otherwise it is removed.
    void keep() { keep_ = true; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    bool keep_ = false;
};

}  // namespace fuzz
