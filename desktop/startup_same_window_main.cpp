// What Qt alone costs to start with the window the program shows at start: the same menu bar and
// the same two lines of text, in the same style and font, linked to the same libraries, and none
// of the program's own code. The start-up script times it beside the program and the bare window,
// so that its figures say how much of the start is Qt drawing this window and how much the
// program adds.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    auto* translator = new QTranslator(&qt);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPointSize(8);
    font.setStyleStrategy(QFont::NoAntialias);
    QApplication::setFont(font);

    QMainWindow window;
    for (const char* menu : {"&File", "&Straordinario", "S&eggi", "&Rendiconto"})
        window.menuBar()->addMenu(QString::fromUtf8(menu));
    auto* face = new QWidget;
    window.setCentralWidget(face);
    (new QLabel(QStringLiteral("Gestione dei Rendiconti Elettorali"), face))->move(235, 35);
    (new QLabel(QStringLiteral("Comune di COMUNE DI BORVANTIDE"), face))->move(160, 82);
    window.resize(634, 416);
    window.show();
    QTimer::singleShot(0, &qt, [] { QApplication::exit(0); });
    return qt.exec();
}
