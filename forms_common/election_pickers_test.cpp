#include "forms_common/election_pickers.h"

#include "testing/form_test.h"

#include <gtest/gtest.h>

#include <fstream>

namespace forms_common {
namespace {

class frmPickers : public ui::Form {
public:
    explicit frmPickers(ui::Application& app) : ui::Form(app, "frmPickers") {}
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::ComboBox Combo3{*this, "Combo3"};
};

std::vector<std::string> items(const ui::ComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.listCount(); ++i) out.push_back(combo.list(i));
    return out;
}

class ElectionPickersTest : public harness::FormTest {
protected:
    void put(const std::filesystem::path& relative) const {
        std::filesystem::create_directories((session.dataRoot() / relative).parent_path());
        std::ofstream(session.dataRoot() / relative) << "";
    }
};

TEST_F(ElectionPickersTest, TypesReplaceTheListDatesGoAfterWhatEachPickerHolds) {
    put("Elezioni/Regionali/10-10-10/a.tvd");
    put("Elezioni/Comunali/25-09-22/a.tvd");
    put("Elezioni/Comunali/05-06-22/a.tvd");
    put("Elezioni/.trash/x");
    frmPickers& f = app.form<frmPickers>();
    f.Combo1.addItem("old");
    TipoElezioni(f.Combo1);
    EXPECT_EQ(items(f.Combo1), (std::vector<std::string>{"Comunali", "Regionali"}));

    f.Combo3.addItem("kept");
    DataEle(" Comunali ", {&f.Combo2, &f.Combo3});
    EXPECT_EQ(items(f.Combo2), (std::vector<std::string>{"05-06-22", "25-09-22"}));
    EXPECT_EQ(items(f.Combo3), (std::vector<std::string>{"kept", "05-06-22", "25-09-22"}));

    DataEle("Europee", {&f.Combo2});  // no such folder: nothing added, nothing said
    DataEle("..", {&f.Combo2});       // never outside the elections
    EXPECT_EQ(f.Combo2.listCount(), 2);

    // Listed again, a date a picker holds already is not added twice.
    DataEle("Comunali", {&f.Combo2, &f.Combo3});
    EXPECT_EQ(items(f.Combo2), (std::vector<std::string>{"05-06-22", "25-09-22"}));
    EXPECT_EQ(items(f.Combo3), (std::vector<std::string>{"kept", "05-06-22", "25-09-22"}));
}

// Brought up to date, the pickers list what exists now, keep what they show and run no event; a
// picker left empty stays empty, and a form's own rule on the dates holds.
TEST_F(ElectionPickersTest, RefreshedPickersListTheElectionsThatExistNow) {
    put("Elezioni/Comunali/05-06-22/a.tvd");
    frmPickers& f = app.form<frmPickers>();
    int events = 0;
    for (ui::ComboBox* c : {&f.Combo1, &f.Combo2, &f.Combo3}) {
        c->onClick = [&] { ++events; };
        c->onChange = [&] { ++events; };
    }
    TipoElezioni(f.Combo1);
    f.Combo1.pick(0);
    DataEle(f.Combo1.text(), {&f.Combo2});
    DataEle(f.Combo1.text(), {&f.Combo2});
    f.Combo2.pick(0);
    events = 0;

    put("Elezioni/Comunali/25-09-22/a.tvd");
    put("Elezioni/Europee/09-06-24/a.tvd");
    refreshElectionPickers(f.Combo1, f.Combo2);
    EXPECT_EQ(items(f.Combo1), (std::vector<std::string>{"Comunali", "Europee"}));
    EXPECT_EQ(f.Combo1.text(), "Comunali");
    EXPECT_EQ(f.Combo1.listIndex(), 0);
    EXPECT_EQ(items(f.Combo2), (std::vector<std::string>{"05-06-22", "25-09-22"}));
    EXPECT_EQ(f.Combo2.text(), "05-06-22");
    EXPECT_EQ(events, 0);

    // The type typed over stays as typed; the dates are still those of the type listed last.
    f.Combo1.setText("Europ");
    events = 0;
    std::filesystem::remove_all(session.dataRoot() / "Elezioni/Comunali/05-06-22");
    refreshElectionPickers(f.Combo1, f.Combo2, [](const std::string& date) { return date != "99-99-99"; });
    EXPECT_EQ(f.Combo1.text(), "Europ");
    EXPECT_EQ(items(f.Combo2), (std::vector<std::string>{"25-09-22"}));
    EXPECT_EQ(f.Combo2.text(), "05-06-22");
    EXPECT_EQ(events, 0);

    refreshElectionPickers(f.Combo1, f.Combo2, [](const std::string& date) { return date != "25-09-22"; });
    EXPECT_EQ(f.Combo2.listCount(), 0);
    refreshElectionPickers(f.Combo1, f.Combo3);
    EXPECT_EQ(f.Combo3.listCount(), 0);
}

}  // namespace
}  // namespace forms_common
