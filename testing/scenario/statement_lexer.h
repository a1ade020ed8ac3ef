#pragma once
// Splits one line of a scenario into words and double-quoted strings. A word that starts with
// "#" starts a comment, unless a digit follows ("#3" is an index). Inside a string \" is a quote, \\ a backslash, \r a carriage return,
// \n a line feed and \t a tab.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harness {

struct Token {
    std::string text;
    bool quoted = false;
};

// nullopt with `error` set when the line is malformed (an unclosed string, an unknown escape).
std::optional<std::vector<Token>> splitStatement(std::string_view line, std::string& error);

}  // namespace harness
