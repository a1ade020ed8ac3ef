/*
 * Turns one line of text into tokens in a single left-to-right pass, with one index that each
 * branch moves past what it has read. Blanks separate tokens but are not required: a quote also
 * ends a word. The first malformed string ends the scan, and the caller gets nullopt instead of
 * the tokens read so far.
 */
#include "testing/scenario/statement_lexer.h"

namespace harness {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::vector<Token>> splitStatement(std::string_view line, std::string& error) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        // "#" starts a comment, except in "#3" (an index).
        if (c == '#' && !(i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9')) break;
        // The quote is left for the next round, so A="x y" gives the two tokens A= and x y. A "#"
        // inside a word, as in a#b, stays part of it.
        if (c != '"') {
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i]) && line[i] != '"') ++i;
            tokens.push_back({std::string(line.substr(start, i - start)), false});
            continue;
        }
        Token t{{}, true};
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char d = line[i++];
            if (d == '"') {
                closed = true;
                break;
            }
            if (d != '\\') {
                t.text += d;
                continue;
            }
            // A backslash as the last character leaves closed false, so it is reported as an
            // unclosed string.
            if (i >= line.size()) break;
            switch (const char e = line[i++]) {
            case '"': t.text += '"'; break;
            case '\\': t.text += '\\'; break;
            case 'r': t.text += '\r'; break;
            case 'n': t.text += '\n'; break;
            case 't': t.text += '\t'; break;
            default:
                error = std::string("unknown escape \\") + e + " in a string";
                return std::nullopt;
            }
        }
        if (!closed) {
            error = "a string is not closed";
            return std::nullopt;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

}  // namespace harness
