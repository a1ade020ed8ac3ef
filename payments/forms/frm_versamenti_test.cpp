// The entry the printout hub uses to open the payments form in the adjustment mode, and the
// printout of the contributions that finds no document to print.
#include "payments/adjustment_request.h"
#include "payments/forms/frm_versamenti.h"

#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/versum_record.h"
#include "platform/report/report_files.h"
#include "testing/capturing_report_engine.h"
#include "testing/form_test.h"

#include <filesystem>

namespace payments {
namespace {

class FrmVersamentiTest : public harness::FormTest {
protected:
    FrmVersamentiTest() {
        forms.add<frmVersamenti>("frmVersamenti");
        std::filesystem::create_directories(folder);
        core::EmployeeOvertimeRecord employee;
        employee.set(core::EmployeeOvertimeRecord::Dipendenti, 1);
        employee.set(core::EmployeeOvertimeRecord::CpDip, core::Currency::fromRaw(152500));
        employee.set(core::EmployeeOvertimeRecord::AliCpDip, core::Currency::fromRaw(88500));
        core::RecordFile::open(folder, "05-06-24.tvd", employee.kSize).append(employee);
        core::RecordFile::open(folder, "Congs.tvd", 145);
    }

    std::filesystem::path folder = core::elezioniDir() / "Politiche" / "05-06-24";
};

TEST_F(FrmVersamentiTest, TheHubsRequestSearchesTheElectionAndEntersTheAdjustmentModeOnce) {
    openPaymentsForAdjustment(app, "Politiche", "05-06-24");
    auto& f = app.form<frmVersamenti>();
    EXPECT_EQ(app.activeForm(), &f);
    EXPECT_TRUE(f.Label21.visible());
    EXPECT_TRUE(f.cmdConguaglio.visible());
    EXPECT_EQ(f.cmdConguaglio.caption(), "Annulla Conguaglio");
    // An empty adjustment file: nothing due, rates of 0.
    EXPECT_EQ(f.txtContrDip.text(), "0,00");
    EXPECT_EQ(f.Label4.caption(), "0");
    EXPECT_EQ(f.lblElezione.caption(), "Politiche");
    EXPECT_EQ(f.lbldata.caption(), "del 5 Giugno 2024");
    EXPECT_FALSE(f.Combo1.enabled());
    // The adjustment's list is the shorter one.
    user.click(f.cmdVisualizza);
    EXPECT_EQ(f.List1.height(), 6000);
    user.click(f.cmdAnnulla3);

    // Becoming active again carries out nothing more, and a second request keeps the mode.
    f.hide();
    f.show();
    EXPECT_EQ(f.cmdConguaglio.caption(), "Annulla Conguaglio");
    openPaymentsForAdjustment(app, "Politiche", "05-06-24");
    EXPECT_TRUE(f.Label21.visible());
    EXPECT_EQ(f.txtContrDip.text(), "0,00");
    EXPECT_TRUE(messages().empty());
}

TEST_F(FrmVersamentiTest, TheHubsRequestForNoElectionSaysSoAndLeavesTheNormalMode) {
    openPaymentsForAdjustment(app, "Politiche", "06-06-24");
    auto& f = app.form<frmVersamenti>();
    EXPECT_EQ(lastMessage(), "Data di Elezione inesistente!");
    EXPECT_FALSE(f.Label21.visible());
    EXPECT_EQ(f.cmdConguaglio.caption(), "Conguaglio");
    EXPECT_FALSE(std::filesystem::exists(core::elezioniDir() / "Politiche" / "06-06-24"));
}

TEST_F(FrmVersamentiTest, TheContributionsOfAnElectionWhoseDocumentsWentRunNoReport) {
    report::installShippedData(session.dataRoot());
    auto& engine = session.installReportEngine<harness::CapturingReportEngine>();
    core::VersumRecord document;
    document.set(core::VersumRecord::Mother, "Coprdi");
    core::RecordFile::open(folder, "Versum.tvd", document.kSize).append(document);
    auto& f = app.form<frmVersamenti>();
    f.show();
    f.Combo1.setText("Politiche");
    f.txtDataEle.setText("05-06-24");
    user.click(f.cmdAnteprima);
    user.click(f.Check16);
    std::filesystem::resize_file(folder / "Versum.tvd", 0);
    user.click(f.cmdStampa);
    EXPECT_EQ(lastMessage(), "Per questo tipo di elezione non sono stati inseriti dati");
    EXPECT_TRUE(engine.runs().empty());
    EXPECT_FALSE(f.cmdStampa.enabled());
    EXPECT_TRUE(f.cmdTermina.enabled());
}

}  // namespace
}  // namespace payments
