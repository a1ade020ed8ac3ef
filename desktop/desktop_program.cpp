#include "desktop/desktop_program.h"

#include "core/disk_gate.h"
#include "core/start_recovery.h"

#include "desktop/busy_cursor.h"
#include "desktop/form_window.h"
#include "desktop/lazy_file_icon.h"
#include "desktop/qt_values.h"
#include "platform/report/report_files.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

namespace desktop {

namespace {

// Fusion, with the menu bar walked by the keys once it has the keyboard, as on the platform.
class ProgramStyle : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // The arrow a menu bar too narrow for its menus shows: Qt's own pictures, read as the PNGs
    // they are, and only once the arrow is drawn. Asked of Qt, the menu bar's making would load
    // every image plugin to learn their format.
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override {
        if (pixmap != SP_ToolBarHorizontalExtensionButton) return QProxyStyle::standardIcon(pixmap, option, widget);
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QApplication::isRightToLeft();
        const QString name = rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-%1.png") : QStringLiteral("toolbar-ext-h-%1.png");
        QStringList files;
        for (const int size : {8, 16, 32}) files << QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + name.arg(size);
        return lazyFileIcon(files);
    }
};

// Qt's Italian translation (print and file dialogs, standard buttons), when it is installed.
void installItalianTranslation(QApplication& qt) {
    auto* translator = new QTranslator(&qt);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;   // Qt's own texts stay English where the translations are not installed
}

}  // namespace

void applyProgramLook(QApplication& qt) {
    QApplication::setApplicationName(QStringLiteral("Borvantide"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new ProgramStyle(fusion));
    // The selection: white on a blue dark enough for the selected text to read.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, QColor(0, 84, 147));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);
    installItalianTranslation(qt);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPointSize(8);
    // Drawn without anti-aliasing, as the platform draws its small fonts: every pixel of a stroke
    // is in the text's own colour, so that the colours chosen to read (qt_values.h) are the colours seen.
    font.setStyleStrategy(QFont::NoAntialias);
    QApplication::setFont(font);
    // The program ends when its last form goes, not when Qt sees no window.
    qt.setQuitOnLastWindowClosed(false);
}

QString prepareDataRoot(const std::filesystem::path& dataRoot, const core::TellAtStart& tell,
                        std::shared_ptr<db::Database>* reportDatabase) {
    std::string told;
    try {
        std::error_code error;
        core::makeFolders(dataRoot, error);
        if (error) throw std::filesystem::filesystem_error("Impossibile creare la cartella dei dati", dataRoot, error);
        // A save the program could not finish last time is undone before anything reads its files;
        // what could not be undone whole is told. Data left read-only is set up no further.
        const core::TellAtStart gather = [&](const std::string& text) { told += (told.empty() ? "" : "\n\n") + text; };
        const bool writable = core::recoverAtStart(tell ? tell : gather);
        if (writable) {
            auto opened = report::installShippedDatabases(dataRoot);
            if (reportDatabase) *reportDatabase = std::move(opened);
        }
        return toQString(told);
    } catch (const std::exception& e) {
        return toQString(told.empty() ? e.what() : told + "\n\n" + e.what());
    }
    return {};
}

DesktopProgram::DesktopProgram(const ui::FormRegistry& registry)
    : messageBoxes_([this](const ui::Form* owner) -> QWidget* { return owner ? windows_->windowOf(*owner) : nullptr; },
                    [this] {
                        if (windows_) windows_->boxClosed();
                    },
                    [this] {
                        if (windows_) windows_->boxOpening();
                    }),
      reportEngine_([this](const QString& text) { tell(text); }),
      printer_([this](const QString& text) { tell(text); }),
      app_(&registry) {
    app_.setMessageBoxes(&messageBoxes_);
    // One action of the person that prints many reports gives one document.
    reportEngine_.gatherRunsToPaper(true);
    app_.setReportEngine(&reportEngine_);
    app_.setPrinter(&printer_);
    FormWindows::Hooks hooks;
    hooks.closeRequested = [this](ui::Form& form) {
        const BusyCursor busy;
        actions_.closeForm(form);
        windows_->syncFocus();
    };
    hooks.menuChosen = [this](ui::Menu& menu) {
        const BusyCursor busy;
        actions_.chooseMenu(menu);
        windows_->syncFocus();
    };
    hooks.windowCreated = [this](FormWindow& window) {
        if (router_) router_->wire(window);
    };
    windows_ = std::make_unique<FormWindows>(app_, std::move(hooks));
    router_ = std::make_unique<InputRouter>(*windows_, actions_);
    clock_ = std::make_unique<ClockDriver>(actions_);
}

DesktopProgram::~DesktopProgram() {
    clock_.reset();
    router_.reset();
    windows_.reset();
}

void DesktopProgram::tell(const QString& text) {
    ui::MessageBoxRequest request;
    request.text = toUtf8(text);
    request.title = "Stampa";
    request.icon = ui::MsgIcon::Information;
    request.owner = app_.activeForm();
    messageBoxes_.show(request);
}

}  // namespace desktop
