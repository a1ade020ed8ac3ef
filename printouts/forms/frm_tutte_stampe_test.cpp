#include "printouts/forms/frm_tutte_stampe.h"

#include "forms_common/adjustment_payments.h"
#include "testing/form_test.h"

#include <gtest/gtest.h>

#include <fstream>

namespace printouts {
namespace {

// The payments form as far as the printouts form reaches it: its entry for an adjustment, and
// controls the hand-over must leave alone.
class PaymentsStandIn : public ui::Form, public forms_common::AdjustmentPaymentsEntry {
public:
    explicit PaymentsStandIn(ui::Application& app) : ui::Form(app, "frmVersamenti") { cmdConguaglio.setVisible(false); }
    void requestAdjustmentMode(std::string_view type, std::string_view date) override {
        requests.emplace_back(std::string(type), std::string(date));
        show();
    }
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::CommandButton cmdConguaglio{*this, "cmdConguaglio"};
    std::vector<std::pair<std::string, std::string>> requests;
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
    using Request = std::pair<std::string, std::string>;
    EXPECT_EQ(payments->requests, (std::vector<Request>{{"Comunali", "05-06-13"}}));
    // The payments form sets its own controls.
    EXPECT_EQ(payments->Combo1.text(), "");
    EXPECT_EQ(payments->txtDataEle.text(), "");
    EXPECT_FALSE(payments->cmdConguaglio.visible());
    EXPECT_EQ(std::filesystem::file_size(session.dataRoot() / "Elezioni" / "Comunali" / "05-06-13" / "Versumc.tvd"), 0u);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace printouts
