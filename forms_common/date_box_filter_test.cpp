/*
 * Drives a one-box form through simulated pastes and typing, then checks the text, the caret and
 * the messages left behind. The form's handler also counts how deeply Change events nest, since
 * the filter sets the text from inside the handler.
 */
#include "forms_common/date_box_filter.h"

#include "platform/ui/form.h"
#include "testing/form_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace forms_common {
namespace {

// A form with one date box filtered on Change, as the election-date boxes are; it notes how deep
// the Change nested.
class frmDateBox : public ui::Form {
public:
    explicit frmDateBox(ui::Application& app) : ui::Form(app, "frmDateBox") {
        txtDataEle.onChange = [this] {
            ++depth;
            deepest = std::max(deepest, depth);
            filterDateCharacters(txtDataEle);
            --depth;
        };
    }
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    int depth = 0;
    int deepest = 0;
};

class DateBoxFilterTest : public harness::FormTest {
protected:
    frmDateBox& box() {
        auto& f = app.form<frmDateBox>();
        f.show();
        return f;
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages()) texts.push_back(shown.request.text + " | " + shown.request.title);
        return texts;
    }
    // Text and title joined by a bar, in the same shape messageTexts builds, so the two compare
    // directly.
    static std::string refused(char c) {
        return std::string("Il formato ( ") + c + " ) non \u00e8 esatto. Inserire il simbolo  ( / )  oppure  ( - )   | formato data";
    }
};

TEST_F(DateBoxFilterTest, ALongPasteWithAFullStopKeepsTheDigitsWithOneMessage) {
    auto& f = box();
    const std::string digits(40000, '7');
    ASSERT_TRUE(user.paste(f.txtDataEle, "." + digits));
    EXPECT_EQ(f.txtDataEle.text(), digits);
    EXPECT_EQ(f.txtDataEle.selStart(), 40000);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{refused('.')});
    // The handler is at depth 1 when the filter sets the text; both assignments run Change at
    // depth 2, one after the other. A refusal of the kept text would go deeper.
    EXPECT_EQ(f.deepest, 2) << "the emptied text and the text left both pass at once";
}

// Eight characters are typed and two refused, each with its own message as it arrives, which
// leaves six and the caret at 6.
TEST_F(DateBoxFilterTest, TypingAtTheEndCutsTheCharacterJustTyped) {
    auto& f = box();
    ASSERT_TRUE(user.typeText(f.txtDataEle, "12.05,09"));
    EXPECT_EQ(f.txtDataEle.text(), "120509");
    EXPECT_EQ(f.txtDataEle.selStart(), 6);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{refused('.'), refused(',')}));
}

// The full stop makes "12.05", which goes back to "1205" with the caret at 2, so the slash lands
// there and gives "12/05" with the caret at 3.
TEST_F(DateBoxFilterTest, TypingInTheMiddleKeepsTheCharactersAfterIt) {
    auto& f = box();
    ASSERT_TRUE(user.paste(f.txtDataEle, "1205"));
    ASSERT_TRUE(user.placeCaret(f.txtDataEle, 2, 0));
    ASSERT_TRUE(user.typeText(f.txtDataEle, "./"));
    EXPECT_EQ(f.txtDataEle.text(), "12/05");
    EXPECT_EQ(f.txtDataEle.selStart(), 3);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{refused('.')});
}

}  // namespace
}  // namespace forms_common
