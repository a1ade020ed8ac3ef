/*
 * Builds a fresh menu for each call from the state and callbacks the caller hands over, runs it
 * modally, and lets the chosen entry call its callback before returning. Nothing is kept between
 * calls.
 */
#include "desktop/text_context_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>

namespace desktop {

namespace {

// An entry without a callback is shown disabled, so an empty function is not called from the menu.
void addEntry(QMenu& menu, const char* text, QKeySequence::StandardKey key, bool enabled,
              const std::function<void()>& run) {
    QAction* action = menu.addAction(QString::fromUtf8(text));
    action->setShortcut(QKeySequence(key));
    // Some platforms hide shortcuts in context menus unless asked to show them.
    action->setShortcutVisibleInContextMenu(true);
    action->setEnabled(enabled && run);
    QObject::connect(action, &QAction::triggered, action, [run] { run(); });
}

}  // namespace

void showTextContextMenu(QPoint globalPos, const TextMenuEntries& e) {
    QMenu menu;
    // A clipboard holding only an image has no text, so paste is disabled then.
    const bool canPaste = !QGuiApplication::clipboard()->text().isEmpty();
    addEntry(menu, "Taglia", QKeySequence::Cut, e.editable && e.hasSelection, e.cut);
    addEntry(menu, "Copia", QKeySequence::Copy, e.hasSelection, e.copy);
    addEntry(menu, "Incolla", QKeySequence::Paste, e.editable && canPaste, e.paste);
    addEntry(menu, "Elimina", QKeySequence::Delete, e.editable && e.hasSelection, e.erase);
    menu.addSeparator();
    addEntry(menu, "Seleziona tutto", QKeySequence::SelectAll, e.hasText, e.selectAll);
    menu.exec(globalPos);
}

}  // namespace desktop
