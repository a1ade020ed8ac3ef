/*
 * Builds the Qt widget for one ui::Control and copies the control's state into it. The widget is
 * chosen by kind and filled once in full; after that refresh turns each changed property into a
 * partial update where it can. Item and cell changes, and a grid's colours, are put off through
 * contentPending_ and one queued flush, so a run of them costs one refresh, and selection changes
 * wait for that flush too. Kinds without a widget leave widget_ null, and the refresh calls then
 * do nothing.
 */
#include "desktop/control_view.h"

#include "desktop/combo_widget.h"
#include "desktop/frame_widget.h"
#include "desktop/grid_view.h"
#include "desktop/list_model.h"
#include "desktop/picture_files.h"
#include "desktop/qt_values.h"
#include "desktop/shape_widget.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace desktop {

namespace {

using ui::ControlKind;

Qt::Alignment textAlignment(ui::Alignment a) {
    switch (a) {
    case ui::Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Rows of one line of text each: the view lays out a long list without measuring every item.
void showItemsOf(QListView& view, ListModel& items) {
    view.setUniformItemSizes(true);
    view.setModel(&items);
}

// Sets gridView only for a grid and items only for combo and list boxes; for other kinds both stay
// as the caller had them. Returns null for menus and timers, so the caller must check the result.
QWidget* createWidget(ui::Control& control, QWidget* parent, GridView*& gridView, ListModel*& items) {
    switch (control.kind()) {
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setWordWrap(true);
        // Otherwise QLabel guesses the format, and a caption that looks like HTML would be drawn
        // as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::TextBox:
        if (static_cast<ui::TextBox&>(control).multiLine()) return new QPlainTextEdit(parent);
        return new QLineEdit(parent);
    case ControlKind::CommandButton: return new QPushButton(parent);
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(parent);
        // Three states, because the control's value 2 is shown as partially checked.
        box->setTristate(true);
        box->setAutoFillBackground(true);
        return box;
    }
    case ControlKind::OptionButton: {
        // The runtime clears the other buttons of a group; Qt must not do it on its own.
        auto* button = new QRadioButton(parent);
        button->setAutoExclusive(false);
        button->setAutoFillBackground(true);
        return button;
    }
    case ControlKind::ComboBox: {
        auto* combo = new ComboWidget(parent);
        combo->setEditable(static_cast<ui::ComboBox&>(control).editable());
        // Keeps Qt from adding typed text to the list when Enter is pressed in an editable box;
        // the items come from the control through the model.
        combo->setInsertPolicy(QComboBox::NoInsert);
        items = new ListModel(static_cast<ui::ListControl&>(control), combo);
        combo->setModel(items);
        return combo;
    }
    case ControlKind::ListBox: {
        auto* list = new QListView(parent);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        items = new ListModel(static_cast<ui::ListControl&>(control), list);
        showItemsOf(*list, *items);
        return list;
    }
    case ControlKind::Frame: {
        auto* frame = new FrameWidget(parent);
        frame->setAutoFillBackground(true);
        return frame;
    }
    case ControlKind::Grid:
        gridView = new GridView(static_cast<ui::Grid&>(control), parent);
        return gridView;
    case ControlKind::TabStrip: return new QTabWidget(parent);
    case ControlKind::Shape: return new ShapeWidget(static_cast<ui::Shape&>(control), parent);
    case ControlKind::Image: {
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture;
    }
    case ControlKind::Menu:
    case ControlKind::Timer: break;
    }
    return nullptr;
}

// Equal text is not set again: setText moves the caret to the end and drops the selection and the
// undo history, which would disturb a person typing.
void setLineText(QLineEdit& edit, const std::string& text) {
    const QString wanted = toQString(text);
    if (edit.text() != wanted) edit.setText(wanted);
}

// The runtime's selection in characters, shown in a line edit: only while the control has the
// focus, as the platform shows it; otherwise the caret stands at the selection's start.
void setLineSelection(QLineEdit& edit, int selStart, int selLength, bool focused) {
    if (selLength > 0 && focused) edit.setSelection(selStart, selLength);
    else edit.setCursorPosition(selStart);
}

// A colour as the control shows it while it can be used, and greyed while it cannot.
void setStateColor(QPalette& palette, QPalette::ColorRole role, const QColor& usable, const QColor& disabled) {
    // Active and Inactive get the same colour, so the control looks the same when its window loses
    // activation.
    palette.setColor(QPalette::Active, role, usable);
    palette.setColor(QPalette::Inactive, role, usable);
    palette.setColor(QPalette::Disabled, role, disabled);
}

// Pages are added and removed at the end until the counts match, so the pages that remain keep
// their widgets. With 5 tabs shown and 3 wanted, pages 4 and 3 (counted from 0) go.
void setCaptionOfTabs(QTabWidget& tabs, const ui::TabStrip& strip) {
    while (tabs.count() < strip.tabs()) tabs.addTab(new QWidget(), QString());
    while (tabs.count() > strip.tabs()) {
        QWidget* page = tabs.widget(tabs.count() - 1);
        tabs.removeTab(tabs.count() - 1);
        // removeTab takes the page out without deleting it.
        delete page;
    }
    for (int i = 0; i < strip.tabs(); ++i) tabs.setTabText(i, toQString(strip.tabCaption(i)));
}

}  // namespace

ControlView::ControlView(ui::Control& control, QWidget* parent) : control_(control) {
    widget_ = createWidget(control, parent, gridView_, items_);
    if (!widget_) return;
    widget_->setObjectName(toQString(control.name()));
    refreshAll();
}

void ControlView::refreshAll() {
    if (!widget_) return;
    refreshGeometry();
    refreshColors();
    refreshFont();
    refreshContent();
    widget_->setEnabled(control_.enabled());
    widget_->setToolTip(toQString(control_.toolTipText()));
    // Last, so that the widget appears with its place, colours and content already set.
    refreshVisibility();
}

void ControlView::refresh(ui::Property property) {
    if (!widget_) return;
    switch (property) {
    case ui::Property::Geometry: refreshGeometry(); break;
    case ui::Property::Visible: refreshVisibility(); break;
    case ui::Property::Enabled:
        widget_->setEnabled(control_.enabled());
        // Whether a single-line box shows its caret or the start of its text depends on enabled(),
        // so the selection is worked out again.
        if (control_.kind() == ControlKind::TextBox && !contentPending_) refreshSelection();
        break;
    case ui::Property::Colors:
        refreshColors();
        // The cells are refreshed as well as the palette, and put off, so that several colour
        // changes in a row cost one refresh.
        if (gridView_) refreshContentSoon();
        widget_->update();
        break;
    case ui::Property::Font: refreshFont(); break;
    case ui::Property::ToolTip: widget_->setToolTip(toQString(control_.toolTipText())); break;
    case ui::Property::Focus:
        // The form window moves the Qt focus; what shows only with the focus is redrawn here.
        if (control_.kind() == ControlKind::TextBox || control_.kind() == ControlKind::ComboBox ||
            control_.kind() == ControlKind::Grid)
            if (!contentPending_) refreshSelection();
        break;
    // Only a combo box may report this property: both casts below are unchecked.
    case ui::Property::DropDown: {
        flushContent();   // the list opens with the items the form has just put in
        auto* combo = static_cast<ComboWidget*>(widget_);
        if (static_cast<ui::ComboBox&>(control_).droppedDown()) combo->showPopup();
        else combo->hidePopup();
        break;
    }
    case ui::Property::Selection:
        if (!contentPending_) refreshSelection();   // else shown with the items, right after
        break;
    case ui::Property::Items:
    case ui::Property::Cells: refreshContentSoon(); break;
    case ui::Property::Other: refreshAll(); break;
    // A property with no case of its own redoes the content at once, without the queue.
    default: refreshContent(); break;
    }
}

// The first call queues a flush for the event loop and later ones find the flag set: 500 items
// added in one handler refresh the list once, unless something flushes in between. Without a
// context, as after detach, nothing is queued.
void ControlView::refreshContentSoon() {
    if (contentPending_ || !pendingContext_) return;
    contentPending_ = true;
    // The lambda uses this, so the context object is the receiver: Qt discards the queued call if
    // that object is destroyed first.
    QMetaObject::invokeMethod(pendingContext_.get(), [this] { flushContent(); }, Qt::QueuedConnection);
}

void ControlView::flushContent() {
    // A drop-down may have flushed already; the queued call then finds the flag down and does
    // nothing, unless new changes came since.
    if (contentPending_) refreshContent();
}

// A flush still queued would read control_ later, so the context it depends on is let go. Later
// item and cell changes then queue nothing.
void ControlView::detach() {
    if (gridView_) gridView_->detach();
    pendingContext_.reset();
    contentPending_ = false;
}

void ControlView::refreshVisibility() {
    if (!widget_) return;
    bool shown = control_.visible();
    // A control inside a container also needs its page to be showing, so a change of page calls
    // for this again even when the control's own visible() has not changed.
    if (const ui::Control* box = control_.container()) shown = shown && box->showsPage(control_.page());
    widget_->setVisible(shown);
}

// Uses widget_ unchecked, as the colour, font and content refreshes do; refresh and refreshAll
// return early when it is null.
void ControlView::refreshGeometry() {
    widget_->setGeometry(pixels(control_.left()), pixels(control_.top()), pixels(control_.width()),
                         pixels(control_.height()));
}

void ControlView::refreshColors() {
    QPalette palette = widget_->palette();
    // Both sets of colours go into the palette, so setEnabled alone switches between them without
    // a new call here.
    const DrawnColours usable = drawnColours(control_.foreColor(), control_.backColor(), true);
    const DrawnColours greyed = drawnColours(control_.foreColor(), control_.backColor(), false);
    const QColor &back = usable.face, &fore = usable.text, &greyBack = greyed.face, &greyText = greyed.text;
    switch (control_.kind()) {
    case ControlKind::ComboBox:
        // A list-only combo box is drawn with a button's face.
        setStateColor(palette, QPalette::Button, back, greyBack);
        setStateColor(palette, QPalette::ButtonText, fore, greyText);
        // Base and Text are needed too: the line of an editable combo box and the drop-down list
        // are drawn with them.
        [[fallthrough]];
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::Grid:
        setStateColor(palette, QPalette::Base, back, greyBack);
        setStateColor(palette, QPalette::Text, fore, greyText);
        break;
    case ControlKind::CommandButton:
        setStateColor(palette, QPalette::Button, back, greyBack);
        setStateColor(palette, QPalette::ButtonText, fore, greyText);
        break;
    default:
        // Check boxes and options fill their face with the button's colour.
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            setStateColor(palette, role, back, greyBack);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
            setStateColor(palette, role, fore, greyText);
        break;
    }
    widget_->setPalette(palette);
}

void ControlView::refreshFont() {
    // A control with the default font shows the program's font, as its container does.
    if (control_.font() == ui::Font{}) widget_->setFont(QFont());
    else widget_->setFont(toQFont(control_.font(), QApplication::font()));
}

void ControlView::refreshContent() {
    // Any content refresh, queued or direct, covers the changes so far, so the flag is cleared
    // here and not in flushContent.
    contentPending_ = false;
    switch (control_.kind()) {
    case ControlKind::Label: {
        auto& label = static_cast<ui::Label&>(control_);
        auto* w = static_cast<QLabel*>(widget_);
        w->setText(withoutAccessMarks(label.caption()));
        // Of textAlignment only the horizontal part is kept, because it centres vertically and a
        // label's text stands at the top.
        w->setAlignment((textAlignment(label.alignment()) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        break;
    }
    case ControlKind::TextBox: {
        auto& box = static_cast<ui::TextBox&>(control_);
        // createWidget chose the widget by multiLine(), so its type tells which of the two this
        // box has.
        if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
            setLineText(*line, box.text());
            line->setReadOnly(box.locked());
            line->setAlignment(textAlignment(box.alignment()));
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
            const QString wanted = withLineBreaks(box.text());
            if (edit->toPlainText() != wanted) edit->setPlainText(wanted);
            edit->setReadOnly(box.locked());
        }
        // After the text, because setting it moves the caret; the control's own selection must
        // come last.
        refreshSelection();
        break;
    }
    case ControlKind::CommandButton:
        static_cast<QPushButton*>(widget_)->setText(toQString(static_cast<ui::CaptionedControl&>(control_).caption()));
        break;
    case ControlKind::CheckBox: {
        auto& check = static_cast<ui::CheckBox&>(control_);
        auto* w = static_cast<QCheckBox*>(widget_);
        w->setText(toQString(check.caption()));
        w->setCheckState(check.value() == 1 ? Qt::Checked : check.value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        break;
    }
    case ControlKind::OptionButton: {
        auto& option = static_cast<ui::OptionButton&>(control_);
        auto* w = static_cast<QRadioButton*>(widget_);
        w->setText(toQString(option.caption()));
        // Clearing works because auto-exclusive is off: Qt refuses to uncheck the checked button
        // of an exclusive group.
        w->setChecked(option.value());
        break;
    }
    case ControlKind::ComboBox: {
        // New items can make Qt move the current index by itself; with signals blocked that is not
        // taken for the person's pick.
        const QSignalBlocker quiet(widget_);
        items_->itemsChanged();
        refreshSelection();
        break;
    }
    case ControlKind::ListBox:
        items_->itemsChanged();
        // Follows the items, since listIndex() counts rows of the new list.
        refreshSelection();
        break;
    case ControlKind::Frame:
        static_cast<QGroupBox*>(widget_)->setTitle(toQString(static_cast<ui::CaptionedControl&>(control_).caption()));
        break;
    case ControlKind::Grid: gridView_->refreshCells(); break;
    case ControlKind::TabStrip: {
        auto& strip = static_cast<ui::TabStrip&>(control_);
        auto* tabs = static_cast<QTabWidget*>(widget_);
        // Adding, removing and choosing tabs can emit currentChanged, which must not look like a
        // click on a tab.
        const QSignalBlocker quiet(tabs);
        setCaptionOfTabs(*tabs, strip);
        // Set once the tabs exist, as QTabWidget ignores an index that has no page.
        tabs->setCurrentIndex(strip.tab());
        break;
    }
    case ControlKind::Shape: widget_->update(); break;
    case ControlKind::Image: {
        auto& image = static_cast<ui::Image&>(control_);
        auto* w = static_cast<QLabel*>(widget_);
        w->setScaledContents(image.stretch());
        w->setPixmap(loadPicture(image.picture()));
        break;
    }
    case ControlKind::Menu:
    case ControlKind::Timer: break;
    }
}

void ControlView::refreshSelection() {
    switch (control_.kind()) {
    case ControlKind::TextBox: {
        auto& box = static_cast<ui::TextBox&>(control_);
        const bool focused = box.hasFocus();
        if (auto* line = qobject_cast<QLineEdit*>(widget_)) {
            // A box nobody can type into shows the start of what it holds (a long name, not its
            // end where the typing stopped); the caret comes back with the box.
            setLineSelection(*line, box.enabled() ? box.selStart() : 0, box.selLength(), focused);
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
            QTextCursor cursor = edit->textCursor();
            // The first position is the anchor and the second, with KeepAnchor, the caret: start 3
            // and length 4 select from 3 to 7. Without the focus the caret just stands at 3.
            cursor.setPosition(box.selStart());
            if (focused) cursor.setPosition(box.selStart() + box.selLength(), QTextCursor::KeepAnchor);
            // textCursor() gave a copy, so the change takes effect only when it is set back.
            edit->setTextCursor(cursor);
        }
        break;
    }
    case ControlKind::ComboBox: {
        auto& combo = static_cast<ui::ComboBox&>(control_);
        auto* w = static_cast<QComboBox*>(widget_);
        const QSignalBlocker quiet(w);
        w->setCurrentIndex(combo.listIndex());
        // After setCurrentIndex, which writes the item's text into the line edit: the control's
        // own text, perhaps matching no item, must win. A list-only box has no line edit.
        if (QLineEdit* line = w->lineEdit()) {
            setLineText(*line, combo.text());
            setLineSelection(*line, combo.selStart(), combo.selLength(), combo.hasFocus());
        }
        break;
    }
    case ControlKind::ListBox: {
        auto* w = static_cast<QListView*>(widget_);
        const QSignalBlocker quiet(w);
        const int index = static_cast<ui::ListBox&>(control_).listIndex();
        w->selectionModel()->setCurrentIndex(items_->index(index), QItemSelectionModel::ClearAndSelect);
        // An index below 0 means nothing is chosen, so no row may stay highlighted.
        if (index < 0) w->clearSelection();
        break;
    }
    case ControlKind::Grid: gridView_->refreshCurrentCell(); break;
    // This cannot loop: refreshContent calls back only for text, combo and list boxes, which have
    // cases above.
    default: refreshContent(); break;
    }
}

}  // namespace desktop
