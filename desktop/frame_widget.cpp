/*
 * Paints the whole group box itself without calling the base class: background first, then the
 * border, then the caption over the border's top line.
 */
#include "desktop/frame_widget.h"

#include <QPainter>

namespace desktop {

void FrameWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));

    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;
    // The top line runs through the middle of the caption: a font 16 high puts it at 8.
    const QRect border = rect().adjusted(0, lineY, -1, -1);
    // An etched line: a dark line with a light one beside it.
    painter.setPen(palette().color(QPalette::Mid));
    // Each rectangle is one pixel short so that the pair fits: in a widget 100 wide, dark covers
    // columns 0 to 98 and light 1 to 99.
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.adjusted(1, 1, 0, 0));

    if (title().isEmpty()) return;
    const int textWidth = metrics.horizontalAdvance(title());
    const QRect caption(8, 0, textWidth + 4, metrics.height());
    // Must follow the border, since it wipes the line behind the text.
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title());
}

}  // namespace desktop
