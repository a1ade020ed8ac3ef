/*
 * Collects lines of text and draws them as one document when endDoc() is called. setFont() only
 * records the font, so the one in force at endDoc() applies to the whole document, lines added
 * before the change included.
 */
#include "desktop/desktop_printer.h"

#include "core/paths.h"
#include "desktop/qt_values.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace desktop {

DesktopPrinter::DesktopPrinter(Notice notice, OutputChooser chooseOutput)
    : notice_(std::move(notice)), chooseOutput_(std::move(chooseOutput)) {}

void DesktopPrinter::setFont(const std::string& name, double size) {
    fontName_ = toQString(name);
    if (size > 0) fontSize_ = size;
}

void DesktopPrinter::printLine(const std::string& text) { lines_ << toQString(text); }

void DesktopPrinter::endDoc() {
    const QStringList lines = std::move(lines_);
    lines_.clear();
    if (lines.isEmpty()) return;

    PrintOutput output = chooseOutput_(core::resolveName(core::dataRoot(), "Stampe"), QStringLiteral("Stampa"));
    QPainter painter;
    if (!painter.begin(output.printer.get())) return;
    QFont font(fontName_);
    font.setPointSizeF(fontSize_);
    font.setStyleHint(QFont::TypeWriter);
    painter.setFont(font);
    // Measured against the printer, so that heights are in its pixels, like pageHeight below, and
    // not in the screen's.
    const QFontMetrics metrics(font, output.printer.get());
    const int lineHeight = metrics.lineSpacing();
    const int pageHeight = output.printer->pageLayout().paintRectPixels(output.printer->resolution()).height();
    int y = metrics.ascent();
    for (const QString& line : lines) {
        // y is a baseline: with ascent 10, line height 15 and page height 50, lines stand at 10,
        // 25 and 40, and the fourth, at 55, moves to a new page at 10.
        if (y > pageHeight) {
            output.printer->newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    painter.end();
    if (!output.pdfFile.isEmpty() && notice_) notice_(savedAsPdfMessage(output.pdfFile));
}

}  // namespace desktop
