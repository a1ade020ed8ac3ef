#include "desktop/message_box_dialog.h"

#include "desktop/qt_values.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace desktop {

namespace {

QMessageBox::Icon iconOf(ui::MsgIcon icon) {
    switch (icon) {
    case ui::MsgIcon::Critical: return QMessageBox::Critical;
    case ui::MsgIcon::Question: return QMessageBox::Question;
    case ui::MsgIcon::Exclamation: return QMessageBox::Warning;
    case ui::MsgIcon::Information: return QMessageBox::Information;
    case ui::MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

ui::MsgAnswer MessageBoxDialogs::show(const ui::MessageBoxRequest& request) {
    QWidget* owner = ownerWindow_ ? ownerWindow_(request.owner) : nullptr;
    QMessageBox box(owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setIcon(iconOf(request.icon));
    box.setWindowTitle(request.title.empty() ? QCoreApplication::applicationName() : toQString(request.title));
    box.setText(withLineBreaks(request.text));
    box.setTextFormat(Qt::PlainText);

    // The buttons speak the program's language.
    QPushButton* yes = nullptr;
    QPushButton* ok = nullptr;
    if (request.buttons == ui::MsgButtons::YesNo) {
        yes = box.addButton(QStringLiteral("S\u00ec"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
    } else {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    box.exec();
    if (afterAnswer_) afterAnswer_();

    if (request.buttons == ui::MsgButtons::YesNo) return box.clickedButton() == yes ? ui::MsgAnswer::Yes : ui::MsgAnswer::No;
    return ui::MsgAnswer::Ok;
}

}  // namespace desktop
