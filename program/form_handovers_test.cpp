// A form changes another form only through that form's own entry point. Looking another form's
// controls up by name is left to the one helper that fills the task forms' election pickers; the
// desktop, the harness and the tests drive controls by name as a person does, and are not scanned.
// An entry point is called through Application::entry(), which runs it as the called form's own
// handler, so that what it reads is judged at that form's save: a form's code reached by a cast
// or by the typed form<F>() runs as its caller's, and the scan fails on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace program {
namespace {

namespace fs = std::filesystem;

// The one place allowed to reach another form's controls by name.
const fs::path kPickersHelper = "forms_common/task_date_pickers.cpp";

// The lines of `text` whose code (comments left out) matches `pattern`.
std::vector<std::string> linesMatching(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string code = line.substr(0, line.find("//"));
        if (std::regex_search(code, pattern)) found.push_back(line);
    }
    return found;
}

// The lines of `text` that look a control up by name, or walk the controls of a form reached
// through a pointer (another form).
std::vector<std::string> lookupsByName(const std::string& text) {
    static const std::regex lookup(R"(\bfindControl\s*\(|->\s*controls\s*\(\s*\))");
    return linesMatching(text, lookup);
}

// The lines of `text` that reach another form's own code otherwise than through its entry: a cast
// of a form to a type of the program's (a cast to one of the runtime's controls is a control), or
// the typed form<F>() (a reference to the form, whose methods then run as the caller's).
std::vector<std::string> formsReachedAroundTheirEntry(const std::string& text) {
    static const std::regex around(R"(\bdynamic_cast\s*<\s*(?!(const\s+)?ui::)|[.>]\s*form\s*<)");
    return linesMatching(text, around);
}

TEST(FormHandOvers, TheScanFindsFormsReachedAroundTheirEntryAndPassesControls) {
    struct Case {
        const char* line;
        bool found;
    };
    for (const Case& c : {
             Case{R"(auto* payments = dynamic_cast<AdjustmentPaymentsEntry*>(app.form(kPayments));)", true},
             Case{R"(if (auto* revision = dynamic_cast<MemberRevisionForm*>(opener);)", true},
             Case{R"(app().form<frmCodFisc>().openFor(className(), surname, name);)", true},
             Case{R"(if (const auto* main = dynamic_cast< const MainWindowEntry*>(app.findLoaded("Form1"))))", true},
             Case{R"(if (auto* box = dynamic_cast<ui::TextBox*>(control); box))", false},
             Case{R"(if (const auto* frame = dynamic_cast<const ui::Frame*>(box.container())))", false},
             Case{R"(if (const auto calculator = app().entry<frmCodFisc>("frmCodFisc")))", false},
             Case{R"(if (ui::Form* printouts = app().form("frmTutteStampe")) printouts->show();)", false},
         })
        EXPECT_EQ(formsReachedAroundTheirEntry(c.line).size(), c.found ? 1u : 0u) << c.line;
}

TEST(FormHandOvers, TheScanFindsLookupsByNameAndPassesAFormsOwnControls) {
    struct Case {
        const char* line;
        bool found;
    };
    for (const Case& c : {
             Case{R"(if (auto* l = dynamic_cast<ui::Label*>(main->findControl("Label4"))) x = l->caption();)", true},
             Case{R"(return form.findControl (name);)", true},
             Case{R"(for (ui::Control* c : other->controls()) if (c->name() == "Text9") c->setText(code);)", true},
             Case{R"(for (ui::Control* control : frame.form().controls()))", false},
             Case{R"(txtFisc.setText(code);  // not by findControl("txtFisc"))", false},
             Case{R"(ui::Control* findControlled = nullptr;)", false},
         })
        EXPECT_EQ(lookupsByName(c.line).size(), c.found ? 1u : 0u) << c.line;
}

TEST(FormHandOvers, NoFormReachesAnotherFormsControlsByNameOrItsCodeAroundItsEntry) {
    const fs::path root = BORV_SOURCE_DIR;
    ASSERT_TRUE(fs::exists(root / kPickersHelper)) << "the pickers helper moved: name its new place here";
    for (const char* folder : {"forms_common", "shell", "parameters", "overtime", "stations", "statement", "payments",
                               "printouts", "program"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path relative = fs::relative(entry.path(), root);
            const std::string file = relative.filename().string();
            if (relative.extension() != ".cpp" && relative.extension() != ".h") continue;
            if (file.find("_test") != std::string::npos || relative.string().find("/runner/") != std::string::npos)
                continue;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            for (const std::string& line : formsReachedAroundTheirEntry(text))
                ADD_FAILURE() << relative.string() << ": " << line
                              << "\n  call the form's entry point through app().entry<Entry>(name) instead";
            if (relative == kPickersHelper) continue;
            for (const std::string& line : lookupsByName(text))
                ADD_FAILURE() << relative.string() << ": " << line
                              << "\n  hand the work to the receiving form's entry point instead";
        }
    }
}

}  // namespace
}  // namespace program
