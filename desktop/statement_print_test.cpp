// The expense statement as the person gets it on paper: the shipped definition over the statement
// row the printouts form builds, printed to a PDF and read back through poppler's pdftotext.
#include "desktop/desktop_program.h"
#include "desktop/desktop_report_engine.h"
#include "platform/db/record_set.h"
#include "platform/db/report_database.h"
#include "printouts/statement_rows.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <random>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Doubles such as 1234.56 have no exact binary form, so the conversion has to name its rounding.
core::Currency amount(double value) { return core::Currency::fromDouble(value, core::Rounding::HalfToEven); }

// Goes from database rows to paper and back: a header row and a statement row are stored, the
// engine prints them to a PDF, and the text read from it is compared line by line. The inputs make
// three cases appear: plain halves, halves after a state share, and a ballot charged to one side.
TEST(StatementPrint, TheTwoLevelStatementPrintsEachLineWithItsSharesInColumns) {
    std::random_device random;
    // The random suffix gives each run its own folder, so that a leftover or a parallel run does
    // not disturb this one.
    const fs::path root = fs::temp_directory_path() / ("borv-statement-" + std::to_string(random()));
    setenv("TOLVARINE_ROOT", root.c_str(), 1);
    ASSERT_TRUE(prepareDataRoot(root).isEmpty());
    {
        // The enclosing braces end the database and both record sets before the engine runs, so
        // the rows are written and their writer is gone by then.
        auto database = db::Database::open(db::reportDatabasePath(root / "Stampe"));
        db::RecordSet header(database, "Tabella5");
        header.addNew();
        // Padded with blanks to 60 characters; the printed line must still read "Comune di ROMA".
        header.setField("Comune", std::string("ROMA") + std::string(56, ' '));
        header.setField("Elezione", std::string("Provinciali e Comunali"));
        header.setField("Data", std::string("del 26 Maggio 2024"));
        header.setField("Databall", std::string("{Borvantide 3.9 edizione 2014}"));
        header.update();

        core::StatementRecord statement;
        statement.set(core::StatementRecord::straordinario, amount(1234.56));
        statement.set(core::StatementRecord::stampanti, amount(1000));
        statement.set(core::StatementRecord::totale, amount(2854.56));
        statement.set(core::StatementRecord::differenza, amount(2854.56));
        printouts::StationFeeSummary fees;
        fees.NormalFees = amount(420);
        fees.NormalStateShare = amount(130);
        fees.NormalBallotFees = amount(200);
        fees.NormalBallotStateShare = amount(60);
        // The 140 left of the ballot's 200 after the state's 60 is expected whole in the first
        // share column, not halved like the first round's rest.
        fees.BallotTariffType = "Comunali";
        core::DivStRecord printed;
        // These 200 come off the 1000 of stampanti, which is why the paper shows 800,00, halved
        // into 400,00 and 400,00.
        printed.set(core::DivStRecord::TotComune, amount(200));
        db::RecordSet rows(database, "Tabella9");
        rows.addNew();
        for (const auto& [field, value] :
             printouts::twoLevelStatementRow("Provinciali_Comunali", statement, fees, {}, printed, std::nullopt))
            rows.setField(field, value);
        rows.update();
    }
    const QString pdf = QString::fromStdString((root / "rendiconto.pdf").string());
    // The second callback stands in for the choice of a printer: whatever it is asked, it returns
    // a PDF printer on the captured path.
    DesktopReportEngine engine([](const QString&) {},
                               [pdf](const fs::path&, const QString&) { return PrintOutput{pdfPrinter(pdf), pdf}; });
    engine.setReportFileName("rendprocom.rpt");
    engine.setDestination(report::Destination::Printer);
    ASSERT_TRUE(engine.run()) << engine.lastError();

    QProcess process;
    // With -layout the columns of one row stay on one text line, which the lookup below relies on;
    // the final dash sends the text to standard output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished());
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Gives the first line holding the label, with each run of blanks cut to one so that column
    // widths do not matter. No match gives an empty string, which fails the comparison.
    const auto line = [&](const QString& label) {
        for (const QString& l : text.split(QLatin1Char('\n')))
            if (l.contains(label)) return l.simplified();
        return QString();
    };
    EXPECT_TRUE(text.contains(QStringLiteral("Rendiconto delle spese elettorali")));
    EXPECT_TRUE(text.contains(QStringLiteral("Comune di ROMA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Quota Stato")));
    // 420 less the state's 130 leaves 290, halved into 145 and 145.
    EXPECT_EQ(line(QStringLiteral("seggi - 1° turno")), QStringLiteral("Onorari componenti seggi - 1° turno 420,00 145,00 145,00 130,00"));
    EXPECT_EQ(line(QStringLiteral("seggi - ballottaggio")),
              QStringLiteral("Onorari componenti seggi - ballottaggio 200,00 140,00 0,00 60,00"));
    EXPECT_EQ(line(QStringLiteral("Lavoro straordinario")),
              QStringLiteral("Lavoro straordinario (oneri e INAIL) 1.234,56 617,28 617,28"));
    EXPECT_EQ(line(QStringLiteral("Stampati non forniti")), QStringLiteral("Stampati non forniti dallo Stato 800,00 400,00 400,00"));
    // The shares are totalled too: 145 + 140 + 617,28 + 400; 145 + 617,28 + 400; 130 + 60.
    EXPECT_EQ(line(QStringLiteral("Totale rendiconto")),
              QStringLiteral("Totale rendiconto 2.854,56 1.302,28 1.162,28 190,00"));
    EXPECT_FALSE(text.contains(QStringLiteral("Conguaglio")));   // no adjustment: its lines are left out

    // The error code overload keeps a failed removal from throwing out of a test that has already
    // made its checks.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    unsetenv("TOLVARINE_ROOT");
}

}  // namespace
}  // namespace desktop
