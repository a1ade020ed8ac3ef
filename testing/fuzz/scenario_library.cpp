/*
 * Reads scenario files into the parts a fuzz run draws on: set-up, walk, elections, words and
 * expected messages. readScenarioLibrary() finds the files and passes each to readScenario(),
 * which splits it line by line and feeds the tokens to the two collectors. Only the leading run of
 * writing statements is set-up; from the first other action on, such statements stay in the walk,
 * in their place.
 */
#include "testing/fuzz/scenario_library.h"

#include "testing/scenario/statement_lexer.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace fuzz {
namespace {

// The type and date of each "Elezioni/TYPE/DATE/..." path of a statement.
void collectElections(const std::vector<harness::Token>& tokens, std::vector<Election>& elections) {
    for (const auto& token : tokens) {
        const std::string& text = token.text;
        if (text.rfind("Elezioni/", 0) != 0) continue;
        // "Elezioni/" is 9 characters long. For "Elezioni/Comunali/15-04-24/Seggi.tvd" typeEnd is
        // 17 and dateEnd 26, which gives "Comunali" and "15-04-24". A path that stops at the date
        // has no third slash and is skipped.
        const auto typeEnd = text.find('/', 9);
        if (typeEnd == std::string::npos) continue;
        const auto dateEnd = text.find('/', typeEnd + 1);
        if (dateEnd == std::string::npos) continue;
        Election election{text.substr(9, typeEnd - 9), text.substr(typeEnd + 1, dateEnd - typeEnd - 1)};
        const bool known = std::any_of(elections.begin(), elections.end(), [&](const Election& e) {
            return e.type == election.type && e.date == election.date;
        });
        if (!known && !election.type.empty() && !election.date.empty()) elections.push_back(election);
    }
}

// What a person of this scenario types or picks, and the names and numbers its records hold.
void collectWords(const std::vector<harness::Token>& tokens, std::set<std::string>& words) {
    // Needs at least one token; readScenario() skips empty lines before calling.
    const std::string& keyword = tokens[0].text;
    if (keyword == "type" || keyword == "paste" || keyword == "pick") {
        if (tokens.size() == 3 && tokens[2].quoted && !tokens[2].text.empty()) words.insert(tokens[2].text);
    } else if (keyword == "poke" && tokens.size() == 5) {
        // "poke FILE 0 i16 1" has five tokens: the fourth is the field's kind and the fifth its
        // value, so "1" becomes a word.
        const std::string& field = tokens[3].text;
        if (field.rfind("text:", 0) == 0 || field == "cur" || field == "i16" || field == "i32")
            if (!tokens[4].text.empty()) words.insert(tokens[4].text);
    }
}

}  // namespace

bool writesFromOutside(const std::string& keyword) {
    return keyword == "file" || keyword == "poke" || keyword == "remove" || keyword == "copy-data" || keyword == "table";
}

LibraryScenario readScenario(std::istream& in, std::string name) {
    LibraryScenario scenario;
    scenario.name = std::move(name);
    std::set<std::string> words;
    bool inSetUp = true;
    std::string lastForm;   // the form of the last action
    for (std::string line; std::getline(in, line);) {
        // The files are opened as binary, so a Windows line end leaves its '\r' here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string error;
        const auto tokens = harness::splitStatement(line, error);
        if (!tokens || tokens->empty()) continue;
        const std::string& keyword = (*tokens)[0].text;
        // Done before the keywords are told apart, so paths in set-up and `expect` lines count
        // too.
        collectElections(*tokens, scenario.elections);
        collectWords(*tokens, words);
        // An expectation neither ends the set-up nor enters the walk. Its message is put down to
        // the form of the last action before it.
        if (keyword == "expect") {
            if (tokens->size() >= 3 && (*tokens)[1].text == "msg")
                scenario.messages.push_back({lastForm, (*tokens)[2].text});
            continue;
        }
        // `answer` and `clock` name no form, so a message expected after them still belongs to the
        // form acted on earlier.
        if (tokens->size() >= 2 && !(*tokens)[1].quoted && keyword != "answer" && keyword != "clock")
            lastForm = (*tokens)[1].text.substr(0, (*tokens)[1].text.find('.'));
        if (inSetUp && writesFromOutside(keyword)) {
            scenario.setUp.push_back(line);
            continue;
        }
        // `start` ends the set-up but is left out of the walk.
        inSetUp = false;
        if (keyword != "start") scenario.walk.push_back(line);
    }
    for (const auto& election : scenario.elections) {
        words.insert(election.type);
        words.insert(election.date);
    }
    // The set makes the words unique and sorted, so a seed picks the same word each time.
    scenario.words.assign(words.begin(), words.end());
    return scenario;
}

std::vector<LibraryScenario> readScenarioLibrary(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& folder : std::filesystem::directory_iterator(root, error)) {
        if (!folder.is_directory() || folder.path().filename() == "testing") continue;
        const auto scenarios = folder.path() / "scenarios";
        if (!std::filesystem::is_directory(scenarios, error)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(scenarios, error))
            if (entry.is_regular_file() && entry.path().extension() == ".scn") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives each scenario the same place in the library on
    // every run.
    std::sort(files.begin(), files.end());
    std::vector<LibraryScenario> library;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        // Named by its path below the root, with forward slashes on every platform.
        library.push_back(readScenario(in, file.lexically_relative(root).generic_string()));
    }
    return library;
}

}  // namespace fuzz
