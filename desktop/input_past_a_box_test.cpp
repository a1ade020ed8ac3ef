// While a box waits for its answer, the program stands inside the handler that asked: a click or
// keys that reach a form's window meanwhile (the window system keeps the person's own from it;
// a tool or a test may send them past the box) run nothing. Here the box is the one a pick of the
// election tells a torn member file with; once it is answered, the person's first search of the
// station finds it, as the same steps do in a scenario.
#include "desktop/desktop_program.h"
#include "desktop/smoke_files.h"
#include "desktop/smoke_fixture.h"
#include "desktop/smoke_keys.h"
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <string>

namespace desktop {
namespace {

std::string whole16(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

class InputPastABox : public smoke::ProgramFixture {
protected:
    // Station 1 of three members, then 90 bytes of a record cut short.
    void writeTornMemberFile() {
        const std::filesystem::path file = root_ / "Elezioni" / "Europee" / "26-05-19" / "Seggi.tvd";
        const char* names[] = {"ROSSI", "BIANCHI", "VERDI"};
        const char* roles[] = {"Presidente", "Segretario", "Scrutatore"};
        for (int r = 0; r < 3; ++r) {
            const std::size_t at = static_cast<std::size_t>(r) * 216;
            smoke::poke(file, at, smoke::text("Europee", 14) + smoke::text("26-05-19", 8) + whole16(1) + whole16(1) +
                                      whole16(3) + smoke::text(" Europee", 30) + whole16(r + 1));
            smoke::poke(file, at + 60, smoke::text(names[r], 30) + smoke::text("MARIO", 30) + smoke::text("", 60) +
                                           smoke::text(roles[r], 10) + "SI" + "RSSMRA80A01H501U" + smoke::currency(150));
        }
        smoke::poke(file, 648, std::string(90, 'A'));
    }
};

TEST_F(InputPastABox, WhatReachesAFormWhileABoxWaitsRunsNothingAndTheFirstSearchFindsTheStation) {
    writeTornMemberFile();
    DesktopProgram program(registry_);
    ASSERT_TRUE(program.start());
    program.actions().advanceClock(5000);   // the splash goes
    ui::Form& form = *program.app().form("frmModSeggi");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.windows().windowOf(form)));
    auto& types = *static_cast<ui::ComboBox*>(form.findControl("Combo1"));
    auto& dates = *static_cast<ui::ComboBox*>(form.findControl("Combo3"));
    auto& station = *static_cast<ui::TextBox*>(form.findControl("txtSeggio"));
    auto& members = *static_cast<ui::TextBox*>(form.findControl("txtComposto"));
    auto& grid = *static_cast<ui::Grid*>(form.findControl("MSFlexGrid1"));
    auto* stationBox = widgetOf<QLineEdit>(program, station);
    auto* search = widgetOf<QPushButton>(program, *form.findControl("cmdRicerca"));
    ASSERT_TRUE(stationBox && search);
    ASSERT_TRUE(program.actions().pick(types, types.findItem("Europee")).done);

    // The date picked with the keys: the pick tells the torn file. While its box waits, a click
    // into "Seggio n.", a "1" and a click on "Ricerca" reach the form's window; then the box is
    // answered.
    std::string stationMeanwhile = "?", membersMeanwhile = "?";
    QTimer pastTheBox;
    QObject::connect(&pastTheBox, &QTimer::timeout, &pastTheBox, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        pastTheBox.stop();
        boxTexts_ << box->text();
        QTest::mouseClick(stationBox, Qt::LeftButton);
        QTest::keyClicks(stationBox, QStringLiteral("1"));
        QTest::mouseClick(search, Qt::LeftButton);
        stationMeanwhile = station.text();
        membersMeanwhile = members.text();
        QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
    });
    boxWatch_.stop();
    pastTheBox.start(10);
    ASSERT_TRUE(dates.setFocus());
    QTest::qWait(5);
    smoke::press(Qt::Key_F4);
    smoke::press(Qt::Key_Down);
    smoke::press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pastTheBox.isActive() && !QApplication::activeModalWidget(); }, 5000))
        << "the box did not come up, or is still up";
    boxWatch_.start(10);
    EXPECT_EQ(boxTexts_, QStringList{QStringLiteral("Il file Elezioni/Europee/26-05-19/Seggi.tvd \u00e8 incompleto")});
    EXPECT_EQ(stationMeanwhile, "");
    EXPECT_EQ(membersMeanwhile, "");
    EXPECT_EQ(dates.text(), "26-05-19");

    // The person's own steps once the box is answered: the first search shows the station, and
    // the file, told already, is not told again.
    QTest::qWait(20);
    QTest::mouseClick(stationBox, Qt::LeftButton);
    QTest::keyClicks(stationBox, QStringLiteral("1"));
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(station.text(), "1");
    EXPECT_EQ(stationBox->text(), QStringLiteral("1"));
    EXPECT_EQ(members.text(), "3");
    EXPECT_NE(grid.textMatrix(1, 1).find("ROSSI"), std::string::npos) << grid.textMatrix(1, 1);
    EXPECT_NE(grid.textMatrix(3, 1).find("VERDI"), std::string::npos) << grid.textMatrix(3, 1);
    EXPECT_EQ(boxTexts_.size(), 1);
}

}  // namespace
}  // namespace desktop
