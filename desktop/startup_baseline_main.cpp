// The least a start of the program can cost: Qt started with the program's look, and one plain
// window holding the main window's menu bar, shown, until the event loop is idle. No form is
// registered and none is loaded: the main window's class only lends its menus. The start-up script
// times it beside the program's own start, so that the ratio says what the program adds.
#include "desktop/desktop_program.h"
#include "desktop/menu_bar_view.h"
#include "shell/forms/form1.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    desktop::applyProgramLook(qt);
    ui::FormRegistry none;
    ui::Application app(&none);
    shell::Form1 menusOnly(app);   // its design, not its Load
    QWidget window;
    window.setWindowTitle(QStringLiteral("Borvantide"));
    auto* layout = new QVBoxLayout(&window);
    desktop::MenuBarView menus(menusOnly, &window, [](ui::Menu&) {});
    if (menus.bar()) layout->setMenuBar(menus.bar());
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &qt, [] { QApplication::exit(0); });
    const int code = qt.exec();
    menus.detach();
    return code;
}
