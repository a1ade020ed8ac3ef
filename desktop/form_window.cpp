#include "desktop/form_window.h"

#include "desktop/control_view.h"
#include "desktop/menu_bar_view.h"
#include "desktop/qt_values.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace desktop {

namespace {

// A form's Width and Height include its border and title bar; the surface is what lies inside.
constexpr int kBorderPixels = 8;
constexpr int kTitlePixels = 30;
constexpr int kMenuBarTwips = 300;   // the runtime's height for a form with menus includes the bar

bool drawnAsWidget(const ui::Control& c) {
    return c.kind() != ui::ControlKind::Menu && c.kind() != ui::ControlKind::Timer;
}

}  // namespace

FormWindow::FormWindow(ui::Form& form, Handlers handlers)
    : QWidget(nullptr), form_(&form), handlers_(std::move(handlers)) {
    setObjectName(toQString(form.className()));
    setAttribute(Qt::WA_DeleteOnClose, false);
    menuBar_ = std::make_unique<MenuBarView>(form, this, handlers_.menuChosen);
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("surface"));
    surface_->setAutoFillBackground(true);
    buildViews();
    refreshForm(ui::Property::Other);
    subscriptions_.push_back(form.subscribe([this](const ui::Change& change) { refreshForm(change.property); }));

    // The runtime owns the focus: Qt never moves it on its own (no click or Tab focus).
    // Every move of the pointer is reported, for the forms that follow it (MouseMove).
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setFocusPolicy(Qt::NoFocus);
        w->setMouseTracking(true);
    }
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);

    // Forms at the origin are placed in the middle of the screen, as a window is expected to open.
    if (form.left() == 0 && form.top() == 0) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    } else {
        move(pixels(form.left()), pixels(form.top()));
    }
}

FormWindow::~FormWindow() { detach(); }

void FormWindow::detach() {
    subscriptions_.clear();
    for (const auto& view : viewList_) view->detach();
    if (menuBar_) menuBar_->detach();
    form_ = nullptr;
}

void FormWindow::buildViews() {
    // Containers first: a control's widget is created inside its container's widget. Widgets
    // stack in the order they are created, so they are made in the order of the form's design: a
    // later row lies over an earlier one (a panel shown over the boxes it covers, a box over the
    // bottom edge of the caption above it).
    std::vector<ui::Control*> pending;
    for (ui::Control* c : form_->tabOrder())
        if (drawnAsWidget(*c)) pending.push_back(c);
    while (!pending.empty()) {
        const std::size_t before = pending.size();
        std::erase_if(pending, [this](ui::Control* c) {
            QWidget* parent = surface_;
            if (ui::Control* box = c->container()) {
                ControlView* boxView = viewOf(*box);
                if (!boxView) return false;
                parent = boxView->containerWidget();
            }
            auto view = std::make_unique<ControlView>(*c, parent);
            if (QWidget* w = view->widget()) viewByWidget_.insert(w, view.get());
            ControlView* raw = view.get();
            viewList_.push_back(std::move(view));
            subscriptions_.push_back(c->subscribe([this, raw](const ui::Change& change) {
                controlChanged(*raw, change.property);
            }));
            return true;
        });
        if (pending.size() == before) break;   // a container that is never drawn: leave its children out
    }
}

ControlView* FormWindow::viewOf(const ui::Control& control) const {
    for (const auto& v : viewList_)
        if (&v->control() == &control) return v.get();
    return nullptr;
}

void FormWindow::controlChanged(ControlView& view, ui::Property property) {
    view.refresh(property);
    // A tab strip shows the controls of its current page only.
    if (property == ui::Property::Tab || property == ui::Property::Visible) {
        for (const auto& v : viewList_)
            if (v->control().container() == &view.control()) v->refreshVisibility();
    }
    if (property == ui::Property::Geometry) refreshSize();
}

void FormWindow::refreshForm(ui::Property property) {
    if (!form_) return;
    switch (property) {
    case ui::Property::Caption: setWindowTitle(toQString(form_->caption())); break;
    case ui::Property::Enabled: setEnabled(form_->enabled()); break;
    case ui::Property::Colors: {
        QPalette palette = surface_->palette();
        palette.setColor(QPalette::Window, toQColor(form_->backColor()));
        surface_->setPalette(palette);
        break;
    }
    case ui::Property::Geometry:
        refreshSize();
        if (form_->left() != 0 || form_->top() != 0) move(pixels(form_->left()), pixels(form_->top()));
        break;
    case ui::Property::Visible:
    case ui::Property::Focus: break;   // shown, hidden and focused through the application's events
    default:
        setWindowTitle(toQString(form_->caption()));
        setEnabled(form_->enabled());
        refreshForm(ui::Property::Colors);
        refreshSize();
        break;
    }
}

void FormWindow::refreshSize() {
    if (!form_) return;
    const int menuHeight = menuBar_->bar() ? menuBar_->bar()->sizeHint().height() : 0;
    int width = pixels(form_->width()) - 2 * kBorderPixels;
    int height = pixels(form_->height()) - kTitlePixels - kBorderPixels - (menuHeight ? pixels(kMenuBarTwips) : 0);
    // Never cut off a control the form placed beyond its own edge, and leave it a margin, so that
    // a frame or a button there keeps its border.
    constexpr int margin = kBorderPixels;
    for (const auto& v : viewList_) {
        const ui::Control& c = v->control();
        if (c.container()) continue;
        width = std::max(width, pixels(c.left() + c.width()) + margin);
        height = std::max(height, pixels(c.top() + c.height()) + margin);
    }
    width = std::max(width, 120);
    height = std::max(height, 40);
    if (QMenuBar* bar = menuBar_->bar()) bar->setGeometry(0, 0, width, menuHeight);
    surface_->setGeometry(0, menuHeight, width, height);
    setFixedSize(width, height + menuHeight);
}

void FormWindow::showFocus(ui::Control* control) {
    // The focus moves by the runtime, never by Qt's own Tab: without this mark Qt would draw no
    // focus rectangle on a check box, option button or list, and the person could not see where
    // the keys go.
    setAttribute(Qt::WA_KeyboardFocusChange);
    // The person is walking the menus with the keys: the focus comes back when the bar lets go.
    if (menuBar_->hasKeyboard()) return;
    if (ControlView* view = control ? viewOf(*control) : nullptr) {
        if (QWidget* w = view->widget(); w && w->isVisible()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    surface_->setFocus(Qt::OtherFocusReason);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides in QueryUnload and Unload whether it goes; the window follows its answer.
    event->ignore();
    if (form_ && handlers_.closeRequested) handlers_.closeRequested(*form_);
}

}  // namespace desktop
