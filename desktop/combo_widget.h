#pragma once
// A combo box whose drop-down list tells when it opens and closes, whoever opened or closed it: a
// click on the arrow, the runtime's F4, a pick, Esc in the list, a click elsewhere. Enter in the
// list with no item marked picks the first.
#include <QComboBox>

#include <functional>

namespace desktop {

class ComboWidget : public QComboBox {
public:
    explicit ComboWidget(QWidget* parent) : QComboBox(parent) {}

    // Runs after the list opened (true) or closed (false).
    std::function<void(bool shown)> onListShown;
    bool listShown() const { return listShown_; }

    void showPopup() override;
    void hidePopup() override;

protected:
    // The list's own window closing by itself (Esc, a click outside) calls no hidePopup.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listClosed();

    bool listShown_ = false;
};

}  // namespace desktop
