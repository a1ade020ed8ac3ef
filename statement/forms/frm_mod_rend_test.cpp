#include "statement/forms/frm_mod_rend.h"

#include "core/records/statement_record.h"
#include "testing/form_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace statement {
namespace {

class FrmModRendTest : public harness::FormTest {
protected:
    void pick(ui::ComboBox& picker, std::string_view item) {
        const int index = picker.findItem(item);
        ASSERT_GE(index, 0) << item;
        user.pick(picker, index);
    }

    // A stored statement of `type`, searched on a freshly opened form.
    frmModRend& searched(const std::string& type) {
        const std::filesystem::path folder = session.dataRoot() / "Elezioni" / type / "12-02-23";
        std::filesystem::create_directories(folder);
        core::StatementRecord record;
        record.set(core::StatementRecord::totale, core::Currency::fromWhole(10));
        std::ofstream(folder / "Rendi.tvd", std::ios::binary)
            .write(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
        auto& form = app.form<frmModRend>();
        form.show();
        pick(form.Combo1, type);
        pick(form.Combo2, "12-02-23");
        user.click(form.cmdRicerca);
        return form;
    }
};

// Which items "Modifica" opens by type: the nine items everywhere (the provincial statements and
// "Politiche_Comunali" too, so that they can be revised at all), the options and the postal shares
// where the layout has them.
TEST_F(FrmModRendTest, ModificaUnlocksTheItemsOfEachType) {
    struct Case {
        const char* type;
        bool options;
        bool postalShares;  // open unless the automatic postal split is chosen
    };
    const Case cases[] = {
        {"Europee", false, false},
        {"Referendum", false, false},
        {"Politiche", false, false},
        {"Regionali", false, false},
        {"Politiche_Regionali", true, true},
        {"Europee_Comunali", true, false},  // no postal shares stored: the automatic split
        {"Comunali", true, true},
        {"Referendum_Comunali", true, false},
        {"Provinciali", false, false},
        {"Provinciali_Comunali", false, false},
        {"Politiche_Comunali", false, false},
    };
    for (const Case& c : cases) {
        frmModRend& form = searched(c.type);
        ASSERT_TRUE(form.Check1.enabled()) << c.type;
        ASSERT_TRUE(user.click(form.Check1)) << c.type;
        for (ui::TextBox* box : {&form.txtIndennità, &form.txtStampanti, &form.txtTrasporti, &form.txtDisciplina,
                                 &form.Text1, &form.txtAssunzioni, &form.txtNecessità, &form.txtMissioni,
                                 &form.txtAcconti})
            EXPECT_TRUE(box->enabled()) << c.type << " " << box->name();
        EXPECT_TRUE(form.txtIndennità.hasFocus()) << c.type;
        EXPECT_EQ(form.Option3.enabled(), c.options) << c.type;
        EXPECT_EQ(form.txtCartStato.enabled(), c.postalShares) << c.type;
        for (ui::TextBox* box : {&form.txtOnorari, &form.txtStraordinario, &form.txtSpeciali, &form.txtCarico,
                                 &form.txtTotale, &form.txtDifferenza, &form.txtTotProv, &form.txtMagMis})
            EXPECT_FALSE(box->enabled()) << c.type << " " << box->name();
        // Unticked by hand: locked again.
        ASSERT_TRUE(user.click(form.Check1)) << c.type;
        EXPECT_FALSE(form.txtIndennità.enabled()) << c.type;
        user.chooseMenu(form.mnuEsci);
    }
}

TEST_F(FrmModRendTest, TheRegionsOvertimeFlagGoesForEuropeeComunali) {
    std::filesystem::create_directories(session.dataRoot() / "Elezioni/Europee_Comunali/12-02-23");
    std::ofstream(session.dataRoot() / "Elezioni/Europee_Comunali/12-02-23/Rendi.tvd", std::ios::binary)
        << std::string(152, '\0');
    frmModRend& form = searched("Politiche_Regionali");
    EXPECT_TRUE(form.txtCarico2.visible());
    user.click(form.cmdAnnulla);
    pick(form.Combo1, "Europee_Comunali");
    pick(form.Combo2, "12-02-23");
    user.click(form.cmdRicerca);
    EXPECT_TRUE(form.Check1.enabled());
    EXPECT_FALSE(form.txtCarico2.visible());
}

// Leaving the advances ends the change: "Modifica" is unticked, which formats the boxes again
// only while the form has never had its advances left with a text in them.
TEST_F(FrmModRendTest, TheFirstAdvancesLeftEmptyFormatTheHiresLaterOnesNoLonger) {
    struct Case {
        const char* advances;
        const char* hires;  // as Text1 shows them afterwards
    };
    const Case cases[] = {{"", "5,00"}, {"100", "5"}};
    for (const Case& c : cases) {
        frmModRend& form = searched("Comunali");
        ASSERT_TRUE(user.click(form.Check1));
        ASSERT_TRUE(user.replaceText(form.Text1, "5"));
        ASSERT_TRUE(user.replaceText(form.txtAcconti, c.advances));
        if (*c.advances == '\0') {
            ASSERT_TRUE(user.pressKey(form, ui::Key::forCode(ui::keys::Delete)));
        }
        ASSERT_TRUE(user.pressKey(form, ui::Key::forCode(ui::keys::Tab)));
        ASSERT_TRUE(user.click(form.cmdSalva));
        EXPECT_EQ(form.Text1.text(), c.hires) << c.advances;
        EXPECT_EQ(form.Label4.caption(), "M") << c.advances;
        EXPECT_FALSE(form.Check1.enabled()) << c.advances;
        ASSERT_EQ(lastMessage(), "Dati salvati");
        user.chooseMenu(form.mnuEsci);
    }
}

}  // namespace
}  // namespace statement
