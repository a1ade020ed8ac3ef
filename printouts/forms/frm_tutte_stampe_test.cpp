#include "printouts/forms/frm_tutte_stampe.h"

#include "testing/form_test.h"

#include <gtest/gtest.h>

#include <fstream>

namespace printouts {
namespace {

// The payments form as far as the printouts form reaches it: its election and its adjustment mark.
class PaymentsStandIn : public ui::Form {
public:
    explicit PaymentsStandIn(ui::Application& app) : ui::Form(app, "frmVersamenti") { cmdConguaglio.setVisible(false); }
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::CommandButton cmdConguaglio{*this, "cmdConguaglio"};
};

class FrmTutteStampeTest : public harness::FormTest {
protected:
    FrmTutteStampeTest() {
        forms.add<frmTutteStampe>("frmTutteStampe");
        forms.add<PaymentsStandIn>("frmVersamenti");
        const auto folder = session.dataRoot() / "Elezioni" / "Comunali" / "05-06-13";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(session.dataRoot() / "Params");
        std::ofstream(folder / "05-06-13.tvd") << std::string(301, '\0');
        std::ofstream(folder / "Congs.tvd") << std::string(145, '\0');
    }
};

// Without adjustment documents there is nothing to print: the payments form opens on the
// election searched, in its adjustment mode, whatever the pickers show by then.
TEST_F(FrmTutteStampeTest, TheAdjustmentAttachmentWithoutDocumentsHandsTheElectionToThePaymentsForm) {
    auto& form = app.form<frmTutteStampe>();
    form.show();
    ASSERT_TRUE(user.pick(form.Combo1, form.Combo1.findItem("Comunali")));
    ASSERT_TRUE(user.pick(form.Combo4, 0));
    ASSERT_TRUE(user.click(form.cmdAnteprima));
    ASSERT_TRUE(form.cmdCongA.visible());
    ASSERT_TRUE(user.click(form.cmdCongA));

    auto* payments = dynamic_cast<PaymentsStandIn*>(app.findLoaded("frmVersamenti"));
    ASSERT_NE(payments, nullptr);
    EXPECT_TRUE(payments->visible());
    EXPECT_EQ(payments->Combo1.text(), "Comunali");
    EXPECT_EQ(payments->Combo2.text(), "05-06-13");
    EXPECT_EQ(payments->txtDataEle.text(), "05-06-13");
    EXPECT_TRUE(payments->cmdConguaglio.visible());
    EXPECT_EQ(std::filesystem::file_size(session.dataRoot() / "Elezioni" / "Comunali" / "05-06-13" / "Versumc.tvd"), 0u);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace printouts
