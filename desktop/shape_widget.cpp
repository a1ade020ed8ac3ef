/*
 * Paints a ui::Shape centred in its own widget, reading kind, colours and fill afresh at each
 * paint; only a reference is kept, so the shape must outlive the widget.
 */
#include "desktop/shape_widget.h"

#include "desktop/qt_values.h"
#include "platform/ui/shape.h"

#include <QPainter>

#include <algorithm>

namespace desktop {

ShapeWidget::ShapeWidget(const ui::Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape) {
    // A shape is decoration: clicks go to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(shape_.borderColor()), 1));
    painter.setBrush(shape_.filled() ? QBrush(toQColor(shape_.fillColor())) : QBrush(Qt::NoBrush));

    // The one-pixel pen straddles the path, so half a pixel is taken off each side to keep the
    // outline inside: 100 by 40 gives a 99 by 39 box.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    using Kind = ui::Shape::Kind;
    const Kind kind = shape_.shape();
    if (kind == Kind::Square || kind == Kind::Circle || kind == Kind::RoundedSquare) {
        // The shorter side rules: in that 99 by 39 box the side is 39, running from x 30.5 to
        // 69.5.
        const qreal side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    switch (kind) {
    case Kind::Oval:
    case Kind::Circle: painter.drawEllipse(box); break;
    case Kind::RoundedRectangle:
    case Kind::RoundedSquare: painter.drawRoundedRect(box, 6, 6); break;
    // Square lands here too, its box already made equal-sided above.
    default: painter.drawRect(box); break;
    }
}

}  // namespace desktop
