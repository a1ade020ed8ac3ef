// A form changes another form only through that form's own entry point. Looking another form's
// controls up by name is left to the one helper that fills the task forms' election pickers; the
// desktop, the harness and the tests drive controls by name as a person does, and are not scanned.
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

// The lines of `text` that look a control up by name, or walk the controls of a form reached
// through a pointer (another form); comments are left out.
std::vector<std::string> lookupsByName(const std::string& text) {
    static const std::regex lookup(R"(\bfindControl\s*\(|->\s*controls\s*\(\s*\))");
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string code = line.substr(0, line.find("//"));
        if (std::regex_search(code, lookup)) found.push_back(line);
    }
    return found;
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

TEST(FormHandOvers, NoFormReachesAnotherFormsControlsByNameOutsideThePickersHelper) {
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
            if (relative == kPickersHelper) continue;
            std::ifstream in(entry.path());
            for (const std::string& line : lookupsByName({std::istreambuf_iterator<char>(in), {}}))
                ADD_FAILURE() << relative.string() << ": " << line
                              << "\n  hand the work to the receiving form's entry point instead";
        }
    }
}

}  // namespace
}  // namespace program
