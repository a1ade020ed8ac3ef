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
}

}  // namespace
}  // namespace forms_common
