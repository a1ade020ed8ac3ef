#pragma once
// The program's own scenarios, read as material for a fuzz run. Each one builds a realistic
// election the way a clerk's data would stand (its leading data statements: the set-up) and then
// walks forms towards their saves (the statements after them, less the expectations: the walk).
// The elections named in its paths and the words it types give the run something to search for
// and to type. Reading them rather than copying their bytes keeps the run in step with the records.
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace fuzz {

struct Election {
    std::string type;
    std::string date;
};

struct LibraryScenario {
    std::string name;                    // its path below the folder read
    std::vector<std::string> setUp;      // file, poke, copy-data and table statements before any action
    std::vector<std::string> walk;       // what follows, without expectations, comments or `start`
    std::vector<Election> elections;     // every Elezioni/TYPE/DATE its statements name
    std::vector<std::string> words;      // typed, picked and poked texts and numbers
    // The texts of its `expect msg` statements, each with the form of the action before it.
    struct ExpectedMessage {
        std::string form;
        std::string text;
    };
    std::vector<ExpectedMessage> messages;
};

// Whether a statement's keyword writes the data root from outside the program (docs/scenarios.md,
// Set-up): files written, poked or removed by hand, data copied, report rows added.
bool writesFromOutside(const std::string& keyword);

// One scenario's statements, read from `in`.
LibraryScenario readScenario(std::istream& in, std::string name);

// Every FOLDER/scenarios/*.scn below `root`, in name order; the runtime's own demo scenarios
// (testing/) drive forms the program does not have and are left out. A missing root gives none.
std::vector<LibraryScenario> readScenarioLibrary(const std::filesystem::path& root);

}  // namespace fuzz
