// What Qt alone costs to start with the window the program shows at start: the same menu bar with
// every menu and item, the same two lines of text, in the same style and font, linked to the same
// libraries, and none of the program's own code. The start-up script judges the program's start
// against it, so that its ratio says how much the program adds to Qt drawing this window.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

#include <initializer_list>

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
    QMenuBar* bar = window.menuBar();
    const auto items = [](QMenu* menu, std::initializer_list<const char*> captions) {
        for (const char* caption : captions) menu->addAction(QString::fromUtf8(caption));
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    items(file->addMenu(QStringLiteral("Tariffe")), {"Compenso Straordinario", "Componenti Seggi"});
    items(file, {"Inserimento Ente", "Versione", "Cancella Elezione", "Cancella dipendenti", "Modifica date periodi",
                 "Contributi e Ritenute", "Stampe", "Esci"});
    items(bar->addMenu(QStringLiteral("&Straordinario")), {"Autorizzazione", "Liquidazione"});
    QMenu* stations = bar->addMenu(QStringLiteral("S&eggi"));
    for (const char* kind : {"Normali", "Speciali"}) {
        QMenu* of = stations->addMenu(QString::fromUtf8(kind));
        items(of->addMenu(QStringLiteral("Inserimento")), {"1\u00b0Turno"});
        items(of->addMenu(QStringLiteral("Modifica")), {"1\u00b0Turno"});
    }
    items(bar->addMenu(QStringLiteral("&Rendiconto")), {"Inserimento", "Modifica"});
    auto* face = new QWidget;
    window.setCentralWidget(face);
    (new QLabel(QStringLiteral("Gestione dei Rendiconti Elettorali"), face))->move(235, 35);
    (new QLabel(QStringLiteral("Comune di COMUNE DI BORVANTIDE"), face))->move(160, 82);
    window.resize(634, 416);
    window.show();
    QTimer::singleShot(0, &qt, [] { QApplication::exit(0); });
    return qt.exec();
}
