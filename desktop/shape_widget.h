#pragma once
// A shape control drawn as the runtime describes it: outline, fill and kind.
#include <QWidget>

namespace ui { class Shape; }

namespace desktop {

class ShapeWidget : public QWidget {
public:
    ShapeWidget(const ui::Shape& shape, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ui::Shape& shape_;
};

}  // namespace desktop
