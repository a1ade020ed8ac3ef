/*
 * Shows a runtime message request as a modal Qt dialog and returns the person's answer. The
 * request's icon, title and text are carried over, the layout is widened for the title, and the
 * buttons are added; then the call blocks in the dialog's own event loop until the box is closed.
 * The optional callbacks and the busy cursor's notices bracket that loop, so their order around it
 * matters.
 */
#include "desktop/message_box_dialog.h"

#include "desktop/busy_cursor.h"
#include "desktop/qt_values.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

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

// The window system writes the title in a larger bold font, on a bar that also holds the window's
// icon and buttons: a box only as wide as a short text would show its title cut ("Ins...te").
int widthForTitle(const QString& title, const QFont& font) {
    constexpr int kTitleBarButtonsPixels = 120;
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() * 1.25);
    return QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarButtonsPixels;
}

// An item without height in a new last row spans all the columns, so its width becomes the least
// width of the grid.
void keepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(widthForTitle(box.windowTitle(), box.font()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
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
    // Measures the title already set on the box, so it has to come after setWindowTitle.
    keepTitleWhole(box);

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
    if (beforeShow_) beforeShow_();
    BusyCursor::boxOpening();
    box.exec();
    BusyCursor::boxClosed();
    // The box is closed here but not yet destroyed: it lives until this function returns.
    if (afterAnswer_) afterAnswer_();

    // Whatever is not a click on Yes counts as No. Esc does too: with no escape button named, Qt
    // takes the one button with NoRole.
    if (request.buttons == ui::MsgButtons::YesNo) return box.clickedButton() == yes ? ui::MsgAnswer::Yes : ui::MsgAnswer::No;
    return ui::MsgAnswer::Ok;
}

}  // namespace desktop
