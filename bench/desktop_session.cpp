#include "bench/desktop_session.h"

#include "bench/qt_application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace bench {

DesktopSession::DesktopSession() { prepare(); }

DesktopSession::DesktopSession(const std::filesystem::path& existingRoot) : root_(existingRoot) { prepare(); }

void DesktopSession::prepare() {
    ensureQtApplication();
    if (const QString problem = desktop::prepareDataRoot(root()); !problem.isEmpty()) problem_ = problem.toStdString();
    // The main window asks for none. Two programs may be preparing one root at once (the action's
    // and a fresh one, for the idle memory): the name is written only where it is not there yet,
    // whole beside the file and then put in its place, so that the other's main window never
    // reads the file emptied.
    const std::filesystem::path file = root() / "Params" / "Ente.dat";
    const std::string name = "ROMA" + std::string(56, ' ');
    std::ifstream in(file, std::ios::binary);
    const std::string held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (held == name) return;
    const std::filesystem::path beside = file.string() + "." + std::to_string(::getpid());
    std::ofstream(beside, std::ios::binary) << name;
    std::error_code failed;
    std::filesystem::rename(beside, file, failed);
    if (failed) problem_ = "the institution's name could not be written: " + failed.message();
}

void DesktopSession::start() {
    QObject::connect(&boxWatch_, &QTimer::timeout, &boxWatch_, [this] { answerBox(); });
    boxWatch_.start(0);   // a box is answered as soon as its own event loop runs
    program::registerProgramForms(registry_);
    program_ = std::make_unique<desktop::DesktopProgram>(registry_);
    if (!program_->start()) fail("the program did not start");
    settle();
}

DesktopSession::~DesktopSession() {
    program_.reset();
    // The windows go now, not with the application object at exit, when Qt's own state is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(QApplication::topLevelWidgets());
}

void DesktopSession::settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void DesktopSession::idleFor(int seconds) {
    boxWatch_.stop();
    QEventLoop idle;
    QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    boxWatch_.start(0);
}

void DesktopSession::pickItem(ui::ComboBox& combo, const std::string& text) {
    for (int i = 0; i < combo.listCount(); ++i)
        if (combo.list(i) == text) return check(user().pick(combo, i), "pick");
    fail("no item " + text);
}

void DesktopSession::close(ui::Form& form) {
    check(user().closeForm(form), "close");
    settle();
    if (afterClose) afterClose();
}

void DesktopSession::answerBox() {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
        if (fileAnswer_.empty()) {
            fail("unexpected file dialog");
            return dialog->reject();
        }
        dialog->selectFile(QString::fromStdString(fileAnswer_.string()));
        fileAnswer_.clear();
        // Its own accept, as its "Salva" button runs it (protected: reached as the slot it is).
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    const std::string text = box->text().toStdString();
    if (boxesExpected_.empty()) fail("unexpected box: " + text);
    else if (text.find(boxesExpected_.front()) == std::string::npos) fail("unexpected box: " + text);
    if (!boxesExpected_.empty()) boxesExpected_.pop_front();
    QAbstractButton* answer = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        const QMessageBox::ButtonRole role = box->buttonRole(button);
        if (role == QMessageBox::YesRole || (!answer && role == QMessageBox::AcceptRole)) answer = button;
    }
    if (answer) answer->click();
    else box->close();
}

}  // namespace bench
