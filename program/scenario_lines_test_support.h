#pragma once
// The lines of a scenario file as the tests that replay a scenario up to one of its actions read
// them.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace program {

inline std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A blank line, a comment or a check: nothing the person does.
inline bool isExpectation(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    line.remove_prefix(first);
    return line.starts_with("#") || line.starts_with("expect");
}

// The form an action acts on: "click FORM.CONTROL", "key FORM KEY", "menu FORM.ENTRY"; empty for
// what acts on no form ("answer yes", "clock 5000", the set-up lines).
inline std::string formActedOn(std::string_view line) {
    const auto start = line.find(' ');
    if (start == std::string_view::npos) return {};
    const std::string_view verb = line.substr(0, start);
    for (std::string_view none : {"answer", "clock", "start", "file", "poke", "copy-data", "expect"})
        if (verb == none) return {};
    const auto end = line.find_first_of(". ", start + 1);
    return std::string(line.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
}

}  // namespace program
