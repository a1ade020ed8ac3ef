// The least a start of a Qt program can cost: Qt started and one plain window shown, until the
// event loop is idle. Nothing of the program is in it (no look, no menus, no form), so that the
// start-up script's ratio of the program's start to this one says all the program adds.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &qt, [] { QApplication::exit(0); });
    return qt.exec();
}
