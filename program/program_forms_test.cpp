#include "program/program_forms.h"

#include "shell/forms/form1.h"
#include "testing/form_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace program {
namespace {

// Forms the main window's menus already name whose group of tasks is not built yet: their entries
// stay disabled. A group that lands registers its forms and takes them off this list.
const std::set<std::string> kFormsStillToBuild = {};

class ProgramFormsTest : public harness::FormTest {
protected:
    ProgramFormsTest() { registerProgramForms(forms); }
};

// Every quoted form class name in the program's own sources (forms and rules of every group of
// tasks), with the file that names it.
std::multimap<std::string, std::string> formNamesInSources() {
    namespace fs = std::filesystem;
    const std::regex formName("\"(frm[A-Z][A-Za-z0-9_]*|Form1)\"");
    std::multimap<std::string, std::string> names;
    const fs::path root = BORV_SOURCE_DIR;
    for (const char* folder : {"forms_common", "shell", "parameters", "overtime", "stations", "statement",
                               "payments", "printouts", "program"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            const std::string file = path.filename().string();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            if (file.find("_test") != std::string::npos) continue;
            std::ifstream in(path);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            for (std::sregex_iterator m(text.begin(), text.end(), formName), end; m != end; ++m)
                names.emplace((*m)[1].str(), fs::relative(path, root).string());
        }
    }
    return names;
}

TEST_F(ProgramFormsTest, EveryFormNameTheCodeUsesIsRegisteredOrStillToBuild) {
    const auto names = formNamesInSources();
    ASSERT_FALSE(names.empty());
    for (const auto& [name, file] : names)
        EXPECT_TRUE(forms.find(name) || kFormsStillToBuild.count(name)) << name << " is named in " << file;
    for (const std::string& name : kFormsStillToBuild)
        EXPECT_FALSE(forms.find(name)) << name << " is registered now: take it off the list of forms still to build";
}

TEST_F(ProgramFormsTest, EveryMenuEntryOfTheMainWindowOpensARegisteredFormOrWaitsForOne) {
    for (const shell::Form1::TaskForm& task : shell::Form1::taskForms())
        EXPECT_TRUE(forms.find(task.className) || kFormsStillToBuild.count(std::string(task.className)))
            << task.className;
    EXPECT_EQ(forms.mainForm(), "Form1");
}

TEST_F(ProgramFormsTest, EachRegisteredNameLoadsTheFormOfThatName) {
    for (const std::string& name : forms.names()) {
        ui::Form* form = app.form(name);
        ASSERT_NE(form, nullptr) << name;
        EXPECT_EQ(form->className(), name);
    }
}

TEST_F(ProgramFormsTest, AnUnknownFormNameIsAMistakeThatFailsLoudly) {
    EXPECT_THROW(app.form("frmNessuno"), ui::UnknownForm);
    EXPECT_EQ(app.findLoaded("frmNessuno"), nullptr);
}

}  // namespace
}  // namespace program
