// The member lists of all stations as the desktop prints them: one run that makes a report per
// station in one document with one notice, the progress dialog counting the stations and
// stopping the printout, with nothing left behind, when the person cancels.
#include "desktop/desktop_report_engine.h"
#include "desktop/report_data_root_fixture.h"
#include "desktop/report_progress_dialog.h"
#include "platform/db/record_set.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace desktop {
namespace {

class ReportSplitRun : public ReportDataRootFixture {
protected:
    // `stations` stations of `members` members each, added station by station.
    void addStations(int stations, int members) {
        db::RecordSet header(database_, "Tabella5");
        header.addNew();
        header.setField("Elezione", std::string("Europee"));
        header.update();
        db::WriteBatch batch(*database_);
        db::RecordSet rows(database_, "Tabella7");
        for (int s = 1; s <= stations; ++s)
            for (int m = 1; m <= members; ++m) {
                rows.addNew();
                rows.setField("SonoSeggio", std::int64_t{s});
                rows.setField("CompoNum", std::int64_t{m});
                rows.setField("Componente", "MEMBRO " + std::to_string(m) + " DEL SEGGIO " + std::to_string(s));
                rows.setField("onorario", std::string("100,00"));
                rows.update();
            }
        batch.commit();
    }

    DesktopReportEngine engine() {
        return DesktopReportEngine([this](const QString& text) { notices_ << text; },
                                   [this](const std::filesystem::path&, const QString&) {
                                       ++documents_;
                                       return PrintOutput{pdfPrinter(pdf_), pdf_};
                                   });
    }

    bool runAllStations(DesktopReportEngine& engine) {
        engine.setReportFileName("seggi.rpt");
        engine.setDestination(report::Destination::Printer);
        engine.splitNextRun("Tabella7", "SonoSeggio", "Seggi stampati");
        return engine.run();
    }

    // The pages of the PDF with the station named in each page's heading.
    QStringList pageTexts() const {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf_, QStringLiteral("-")});
        if (!process.waitForFinished(30000)) return {};
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    QString pdf_ = QString::fromStdString((root_ / "stazioni.pdf").string());
    QStringList notices_;
    int documents_ = 0;
};

TEST_F(ReportSplitRun, OneRunPrintsEveryStationOnPagesOfItsOwnInOneDocumentWithOneNotice) {
    addStations(3, 4);
    DesktopReportEngine printing = engine();
    ASSERT_TRUE(runAllStations(printing)) << printing.lastError();
    EXPECT_EQ(documents_, 1);
    EXPECT_EQ(notices_, QStringList{savedAsPdfMessage(pdf_)});
    const QStringList pages = pageTexts();
    ASSERT_EQ(pages.size(), 3);
    for (int s = 1; s <= 3; ++s) {
        const QString& page = pages[s - 1];
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Seggio n\\. %1\\s").arg(s)))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("MEMBRO 4 DEL SEGGIO %1").arg(s))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("DEL SEGGIO %1").arg(s % 3 + 1))) << page.toStdString();
        // Each station its own total and its own page count.
        EXPECT_TRUE(page.contains(QStringLiteral("400,00"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Pagina 1 di 1"))) << page.toStdString();
    }
    // The next run is a whole report again.
    EXPECT_TRUE(printing.run());
    EXPECT_EQ(pageTexts().size(), 1);
}

TEST_F(ReportSplitRun, TheProgressDialogCountsTheStationsAndItsCancelStopsThePrintoutLeavingNothing) {
    addStations(5, 2);
    DesktopReportEngine printing = engine();
    QStringList shown;
    // The person watches the dialog and presses "Annulla" once two stations are done.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (!dialog || !dialog->isVisible()) continue;
            const QString text = dialog->labelText();
            if (shown.isEmpty() || shown.back() != text) shown << text;
            if (dialog->value() == 2)
                for (QPushButton* button : dialog->findChildren<QPushButton*>())
                    if (button->text() == QStringLiteral("Annulla")) QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    watch.start(0);
    EXPECT_TRUE(runAllStations(printing));
    watch.stop();
    EXPECT_TRUE(shown.contains(QStringLiteral("Seggi stampati: 2 di 5"))) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Seggi stampati: 4 di 5"))) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_TRUE(notices_.isEmpty());
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(widget) && widget->isVisible()) << "the dialog is gone";

    // Not cancelled, every station prints.
    EXPECT_TRUE(runAllStations(printing));
    EXPECT_EQ(pageTexts().size(), 5);
    EXPECT_EQ(notices_.size(), 1);
}

}  // namespace
}  // namespace desktop
