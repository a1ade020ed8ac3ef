/*
 * Runs splitStatement over tables of lines, first ones it must accept and then ones it must
 * refuse. Accepted lines are compared by token text alone, so the quoted flag is not checked here.
 */
#include "testing/scenario/statement_lexer.h"

#include <gtest/gtest.h>

namespace harness {
namespace {

TEST(StatementLexer, SplitsWordsStringsAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> texts;
    };
    // An empty string still yields a token, while a line with only a comment yields an empty list,
    // which is not an error.
    const Case cases[] = {
        {"type frmA.txtB \"a b\"", {"type", "frmA.txtB", "a b"}},
        {"expect x text \"say \\\"hi\\\"\\r\\\\\"", {"expect", "x", "text", "say \"hi\"\r\\"}},
        {"pick f.c #3  # the fourth", {"pick", "f.c", "#3"}},
        {"  # only a comment", {}},
        {"key f \"#\"", {"key", "f", "#"}},
        {"table T add A=\"x y\" B=2", {"table", "T", "add", "A=", "x y", "B=2"}},
        {"text \"\"", {"text", ""}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto tokens = splitStatement(c.line, error);
        // Stops the test at the first refused line, because the loop below dereferences tokens.
        ASSERT_TRUE(tokens) << c.line << ": " << error;
        std::vector<std::string> texts;
        for (const auto& t : *tokens) texts.push_back(t.text);
        EXPECT_EQ(texts, c.texts) << c.line;
    }
}

TEST(StatementLexer, RefusesBrokenStrings) {
    for (const char* line : {"x \"open", "x \"bad \\q escape\"", "x \"ends in \\"}) {
        std::string error;
        EXPECT_FALSE(splitStatement(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

}  // namespace
}  // namespace harness
