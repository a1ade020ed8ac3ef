#include "desktop/combo_widget.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>

namespace desktop {

void ComboWidget::showPopup() {
    if (listShown_) return;
    // Set when the list first opens, not when the box is made: Qt makes the list's window on
    // first asking, which the start of a form with a combo box need not pay for.
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
    QComboBox::showPopup();
    // An empty combo box opens no list.
    QWidget* list = view() ? view()->window() : nullptr;
    listShown_ = list && list != window() && list->isVisible();
    if (listShown_) {
        list->installEventFilter(this);
        view()->installEventFilter(this);
    }
    // With nothing chosen the list marks no item either, so that Down goes to the first one.
    if (listShown_ && currentIndex() < 0) view()->selectionModel()->clearCurrentIndex();
    if (onListShown) onListShown(listShown_);
}

void ComboWidget::hidePopup() {
    QComboBox::hidePopup();
    listClosed();
}

bool ComboWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && view() && watched == view()->window()) listClosed();
    if (event->type() == QEvent::KeyPress && listShown_ && view() && (watched == view() || watched == view()->window()) &&
        count() > 0 && !view()->currentIndex().isValid()) {
        // Enter in the list with nothing marked picks the first item, as the runtime's Enter does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            hidePopup();
            Q_EMIT activated(0);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboWidget::listClosed() {
    if (!listShown_) return;
    listShown_ = false;
    if (onListShown) onListShown(false);
}

}  // namespace desktop
