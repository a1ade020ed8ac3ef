/*
 * Drives the parameters form as a person would and checks what it shows, where the focus goes and
 * which bytes reach the disk. A test first puts the parameter folder into the state it needs, then
 * opens the form, because loading is what reads the files. The simulated user then clicks and
 * types, and message boxes are taken in the order they appeared. Refused saves are proved by
 * comparing the file's bytes before and after.
 */
#include "parameters/forms/frm_parametri.h"

#include "core/file_numbers.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/contribution_rates.h"
#include "platform/report/report_files.h"
#include "testing/capturing_report_engine.h"
#include "testing/form_test.h"
#include "testing/report_snapshot.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using parameters::frmParametri;
using parameters::HourKind;
using core::kShownTariffRowOrder;

// A file that cannot be opened gives an empty string, so comparing two missing files would find
// them equal.
std::string fileBytes(const std::filesystem::path& file) {
    // Binary mode keeps line-end bytes untranslated, which the size and offset checks on
    // fixed-length records depend on.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ParametriTest : public harness::FormTest {
protected:
    // The main window makes the folder at start.
    ParametriTest() { std::filesystem::create_directories(core::paramsDir()); }

    // Resolved at each call, so it follows the folder the session currently uses.
    std::filesystem::path params(const char* name) const { return core::paramsDir() / name; }

    // A stored table with the fixed captions, `marker` in every row and tariffs that differ by row.
    void storeTable(const char* name, std::string_view marker) {
        core::EmployeeTariffTable t;
        for (std::size_t i = 0; i < core::kTariffRows; ++i) {
            const auto& row = t.rows[i];
            t.set(row.caption, core::kTariffRowSpecs[i].caption);
            // Raw amounts count ten-thousandths: 200000 in row 0 is shown as "20,00", and each
            // further row adds 1000, or 0,10. A tariff read from the wrong row therefore shows up
            // as a different amount.
            t.set(row.day, core::Currency::fromRaw(100000 + static_cast<std::int64_t>(i) * 1000));
            t.set(row.fn, core::Currency::fromRaw(200000 + static_cast<std::int64_t>(i) * 1000));
            t.set(row.nf, core::Currency::fromRaw(12345000));
        }
        t.setMarker(marker);
        // The form reads its table from record 1, so the whole table goes there as one record.
        auto file = core::RecordFile::open(core::paramsDir(), name, t.kSize);
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(file.write(1, t));
    }

    // Call this after the files are in place; a table stored later is not what the opening form
    // read.
    frmParametri& open() {
        auto& f = app.form<frmParametri>();
        f.show();
        return f;
    }

    // Takes the next box shown, which must say `text` with only an OK button.
    void expectBox(const std::string& text, ui::MsgIcon icon = ui::MsgIcon::Exclamation,
                   const std::string& title = "Parametri di riferimento") {
        // Each call consumes one box, so calls must follow the order in which the boxes were
        // shown.
        const harness::ShownBox* box = session.messageBoxes.takeUnchecked();
        // Stops here on a missing box, since the checks below dereference the pointer.
        ASSERT_NE(box, nullptr) << "no message box: expected " << text;
        EXPECT_EQ(box->request.text, text);
        EXPECT_EQ(box->request.title, title);
        EXPECT_EQ(box->request.buttons, ui::MsgButtons::Ok) << text;
        EXPECT_EQ(box->request.icon, icon) << text;
    }
};

// (The scenario first_use.scn types and stores a whole first table.)
TEST_F(ParametriTest, FirstUseOpensEveryShownRowAndNoLegacyRow) {
    // No table was stored, so the form finds nothing to load, asks for the data and makes the file
    // itself.
    frmParametri& f = open();
    expectBox("Bisogna inserire i dati dei compensi orari dei dipendenti", ui::MsgIcon::None);
    EXPECT_TRUE(std::filesystem::exists(params("PmDip.dat")));
    EXPECT_EQ(app.activeForm()->focusedControl(), &f.tariffBox(0, HourKind::Day));
    for (std::size_t row = 0; row < core::kTariffRows; ++row) {
        // Legacy rows still exist in the table but must be closed, disabled and hidden, while the
        // other rows start open for typing.
        const bool legacy = core::kTariffRowSpecs[row].legacy;
        EXPECT_EQ(f.rowCheck(row).value(), legacy ? 0 : 1) << "row " << row + 1;
        EXPECT_EQ(f.rowLabel(row).shownOnForm(), !legacy) << "row " << row + 1;
        for (HourKind kind : parameters::kHourKinds) {
            EXPECT_EQ(f.tariffBox(row, kind).enabled(), !legacy) << "row " << row + 1;
            EXPECT_EQ(f.tariffBox(row, kind).shownOnForm(), !legacy) << "row " << row + 1;
        }
    }
    // The rates ask for their first entry the same way.
    ASSERT_TRUE(user.switchTab(f.SSTab1, 2));
    // The rates tab, index 2 counting from 0, asks only when it is first opened, so its box comes
    // after the tariff one.
    expectBox("Bisogna inserire i dati dei Contributi Previdenziali", ui::MsgIcon::None);
    EXPECT_EQ(app.activeForm()->focusedControl(), &f.txtContrPrev);
}

TEST_F(ParametriTest, TariffThatIsNotAnAmountStopsTheSaveAndNamesTheBox) {
    // With the marker "/" a successful save would also write NewPmDip.dat, so its absence at the
    // end shows that the save stopped before either file.
    storeTable("PmDip.dat", "/");
    const std::string before = fileBytes(params("PmDip.dat"));
    frmParametri& f = open();
    ASSERT_TRUE(user.click(f.rowCheck(7)));  // C3
    ASSERT_TRUE(user.replaceText(f.tariffBox(7, HourKind::Fn), "12a"));
    ASSERT_TRUE(user.click(f.cmdSalva));
    expectBox("Importo non valido: compenso orario notturno o festivo della categoria C3");
    EXPECT_EQ(app.activeForm()->focusedControl(), &f.tariffBox(7, HourKind::Fn));
    EXPECT_EQ(fileBytes(params("PmDip.dat")), before);
    EXPECT_EQ(f.rowCheck(7).value(), 1) << "the row stays open for the correction";
    EXPECT_FALSE(std::filesystem::exists(params("NewPmDip.dat")));
}

// The load puts the caret at the start of each amount, so a box entered by Tab has its whole
// amount selected and a digit typed replaces it.
TEST_F(ParametriTest, ATariffBoxEnteredByTabHasItsAmountReplacedByTyping) {
    storeTable("PmDip.dat", "");
    frmParametri& f = open();
    ASSERT_TRUE(user.click(f.rowCheck(0)));  // B8
    ui::TextBox& fn = f.tariffBox(0, HourKind::Fn);
    ASSERT_EQ(fn.text(), "20,00");
    // A single Tab from where the row's click leaves the focus has to land in this box.
    user.pressKey(f, ui::Key::forCode(ui::keys::Tab));
    ASSERT_EQ(app.activeForm()->focusedControl(), &fn);
    EXPECT_EQ(fn.selText(), "20,00");
    user.pressKey(f, ui::Key::forCharacter(U'7'));
    // The typed point ends up as the decimal comma: 7, point, 5 gives "7,5", with nothing left of
    // "20,00".
    user.pressKey(f, ui::Key::forCharacter(U'.'));
    user.pressKey(f, ui::Key::forCharacter(U'5'));
    EXPECT_EQ(fn.text(), "7,5");
}

TEST_F(ParametriTest, FailedPrintoutSaysSoAndLeavesNoRows) {
    report::installShippedData(session.dataRoot());
    auto& engine = session.installReportEngine<harness::CapturingReportEngine>();
    storeTable("PmDip.dat", "");
    frmParametri& f = open();
    // Must be set before the click, as it applies to the next run only.
    engine.failNextRun("Stampante non disponibile");
    ASSERT_TRUE(user.click(f.cmdStampa));
    expectBox("La stampa delle tariffe non è riuscita.\nStampante non disponibile");
    ASSERT_EQ(engine.runs().size(), 1u);
    // The rows had reached the engine when the run failed, so the empty table checked next is the
    // result of a clean-up and not of a printout that never filled it.
    EXPECT_EQ(engine.lastRun().tables.rowCount("Tabella1"), 27u);
    EXPECT_EQ(harness::countReportRows(session.dataRoot(), "Tabella1"), 0);
}

TEST_F(ParametriTest, MissingParameterFolderIsToldAndNothingIsMade) {
    // Undoes the fixture's constructor, which made the folder.
    std::filesystem::remove_all(core::paramsDir());
    frmParametri& f = open();
    const auto expectCannotOpen = [&] {
        const harness::ShownBox* box = session.messageBoxes.takeUnchecked();
        ASSERT_NE(box, nullptr);
        // Searching from position 0 for a match at 0 tests the beginning only, because the reason
        // in brackets depends on the system.
        EXPECT_EQ(box->request.text.rfind("Impossibile aprire il file Params/PmDip.dat (", 0), 0u)
            << box->request.text;
        EXPECT_EQ(box->request.icon, ui::MsgIcon::Critical);
    };
    expectCannotOpen();
    ASSERT_TRUE(user.click(f.rowCheck(0)));
    ASSERT_TRUE(user.replaceText(f.tariffBox(0, HourKind::Day), "1"));
    ASSERT_TRUE(user.click(f.cmdSalva));
    // Saving tries to open the file again and reports the failure a second time, without making
    // the folder.
    expectCannotOpen();
    EXPECT_FALSE(std::filesystem::exists(core::paramsDir()));
}

TEST_F(ParametriTest, BadBoxInARowClosedAgainIsOpenedForTheCorrection) {
    storeTable("PmDip.dat", "");
    const std::string before = fileBytes(params("PmDip.dat"));
    frmParametri& f = open();
    ASSERT_TRUE(user.click(f.rowCheck(7)));  // C3
    ASSERT_TRUE(user.replaceText(f.tariffBox(7, HourKind::Nf), "x"));
    // The second click closes the row but leaves the "x" in its box.
    ASSERT_TRUE(user.click(f.rowCheck(7)));
    ASSERT_TRUE(user.click(f.rowCheck(0)));  // B8, which turns saving on again
    // A disabled box cannot take the focus, so the refused save has to reopen the row before it
    // can send the person there.
    ASSERT_FALSE(f.tariffBox(7, HourKind::Nf).enabled());
    ASSERT_TRUE(user.click(f.cmdSalva));
    expectBox("Importo non valido: compenso orario notturno festivo della categoria C3");
    EXPECT_EQ(f.rowCheck(7).value(), 1);
    EXPECT_TRUE(f.tariffBox(7, HourKind::Nf).enabled());
    EXPECT_EQ(app.activeForm()->focusedControl(), &f.tariffBox(7, HourKind::Nf));
    EXPECT_EQ(fileBytes(params("PmDip.dat")), before);
}

TEST_F(ParametriTest, SetInUseKeepsItsStoredSetInStep) {
    const char* kNew = "\rSONO APPLICATE LE    NUOVE TARIFFE";
    const ui::Color kDarkRed = ui::rgb(192, 0, 0);
    const struct {
        const char* marker;
        const char* setFile;  // nullptr: the marker names no stored set
        const char* status;
        ui::Color colour;
    } cases[] = {
        {"/", "NewPmDip.dat", kNew, kDarkRed},
        {"\\", "OldPmDip.dat", "\rSONO APPLICATE LE VECCHIE TARIFFE", ui::rgb(0, 0, 255)},
        {"-", nullptr, kNew, kDarkRed},  // reads as the new set on the status line only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        storeTable("PmDip.dat", c.marker);
        // Removes what the previous case wrote; otherwise a leftover set would pass for one
        // written by this save.
        std::filesystem::remove(params("NewPmDip.dat"));
        std::filesystem::remove(params("OldPmDip.dat"));
        frmParametri& f = open();
        EXPECT_EQ(f.Label26.caption(), c.status);
        EXPECT_EQ(f.Label26.foreColor(), c.colour);
        ASSERT_TRUE(user.click(f.rowCheck(0)));
        ASSERT_TRUE(user.replaceText(f.tariffBox(0, HourKind::Day), "1234,5"));
        ASSERT_TRUE(user.click(f.cmdSalva));

        const std::string inUse = fileBytes(params("PmDip.dat"));
        // The file is exactly one table long, with nothing after record 1.
        EXPECT_EQ(inUse.size(), 1488u);
        // The marker fills bytes 15 to 29 of the first row, padded with blanks: "/" is followed by
        // 14 spaces.
        EXPECT_EQ(inUse.substr(15, 15), c.marker + std::string(15 - std::strlen(c.marker), ' '));
        // The first row's day tariff starts at byte 30, right after the marker, and the typed
        // "1234,5" is stored as 1234.5 × 10000 = 12345000.
        EXPECT_EQ(core::getCurrency({reinterpret_cast<const std::uint8_t*>(inUse.data()), inUse.size()}, 30).raw(),
                  12345000);
        for (const char* setFile : {"NewPmDip.dat", "OldPmDip.dat"}) {
            // Only the set named by the marker is written, byte for byte the same as the set in
            // use; "-" names none, so neither file may appear.
            if (c.setFile && std::string_view(setFile) == c.setFile) EXPECT_EQ(fileBytes(params(setFile)), inUse);
            else EXPECT_FALSE(std::filesystem::exists(params(setFile))) << setFile;
        }
        // The file last written stays open as file 1 until a later open closes it.
        ASSERT_NE(app.files().get(1), nullptr);
        EXPECT_EQ(app.files().get(1)->path().filename(), c.setFile ? c.setFile : "PmDip.dat");
        // Unloading makes the next case load the form again from its own stored table.
        f.unload();
    }
}

}  // namespace
