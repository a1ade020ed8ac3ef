#include "overtime/forms/frm_mod_date.h"

#include "testing/form_test.h"

#include <gtest/gtest.h>

namespace overtime {
namespace {

class FrmModDateTest : public harness::FormTest {};

// The résumé goes to the printer as one document in its own font, whatever the boxes hold.
TEST_F(FrmModDateTest, TheResumeIsOneDocumentInTimesNewRoman10) {
    auto& form = app.form<frmModDate>();
    form.show();
    form.txtLimite[0].setText("40");
    form.List1.addItem("Hanno superato il limite massimo:");
    form.cmdStampa.setEnabled(true);
    ASSERT_TRUE(user.click(form.cmdStampa));
    ASSERT_EQ(printer.documents().size(), 1u);
    const harness::PrintedDocument& document = printer.documents()[0];
    EXPECT_EQ(document.fontName, "Times New Roman");
    EXPECT_EQ(document.fontSize, 10);
    EXPECT_TRUE(document.ended);
    EXPECT_EQ(document.lines.at(10), "Limite             40      0      0      0      0");
    EXPECT_EQ(document.lines.back(), "FINE RESOCONTO");
}

}  // namespace
}  // namespace overtime
