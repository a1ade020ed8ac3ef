#include "desktop/report_page_painter.h"

#include "desktop/qt_values.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace desktop {

namespace {

// The page is laid out in dots of 1/1200 inch whatever it is drawn on, so that the same lines fall
// on the same pages on the screen, on paper and in a PDF.
constexpr double kDotsPerInch = 1200;
constexpr double dots(double points) { return points * kDotsPerInch / 72; }

constexpr double kBodyPoints = 9;
constexpr double kTitlePoints = 13;
constexpr double kGroupPoints = 10;
constexpr double kFooterPoints = 8;
const double kPadX = dots(4);            // inside a cell, left and right
const double kPadY = dots(2.5);          // inside a line, above and below
const double kTitleGap = dots(8);        // under the title
const double kTableGap = dots(6);        // above a table's column headings
const double kGroupGap = dots(4);        // above a group's heading
const double kFooterGap = dots(8);       // above the page number
const QColor kHeadingFill(232, 232, 232);
const QColor kRowRule(190, 190, 190);

QFont pageFont(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(dots(points) + 0.5));
    font.setBold(bold);
    // Unhinted outlines measure the same on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Qt::Alignment qtAlignment(report::Alignment alignment) {
    switch (alignment) {
    case report::Alignment::Right: return Qt::AlignRight;
    case report::Alignment::Centre: return Qt::AlignHCenter;
    case report::Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

// The text lines `text` takes in `width` with its words wrapped.
int textLines(const QFontMetricsF& metrics, const QString& text, double width) {
    if (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= width) return 1;
    const QRectF box = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
    return std::max(1, static_cast<int>(box.height() / metrics.lineSpacing() + 0.5));
}

// Where a one-line text starts so that it sits as its column wants it.
double textLeft(const QFontMetricsF& metrics, const QString& text, double left, double width, report::Alignment alignment) {
    if (alignment == report::Alignment::Left) return left + kPadX;
    const double advance = metrics.horizontalAdvance(text);
    if (alignment == report::Alignment::Right) return left + width - kPadX - advance;
    return left + (width - advance) / 2;
}

}  // namespace

ReportPagePainter::ReportPagePainter(const report::ReportContent& content)
    : orientation_(content.orientation),
      title_(toQString(content.title)),
      bodyFont_(pageFont(kBodyPoints, false)),
      boldFont_(pageFont(kBodyPoints, true)),
      titleFont_(pageFont(kTitlePoints, true)),
      groupFont_(pageFont(kGroupPoints, true)),
      footerFont_(pageFont(kFooterPoints, false)) {
    const report::PageFrame frame = report::a4Frame(orientation_);
    width_ = dots(frame.printableWidth());
    height_ = dots(frame.printableHeight());
    for (const auto& line : content.heading) heading_.emplace_back(toQString(line.left), toQString(line.right));

    const QFontMetricsF body(bodyFont_);
    const QFontMetricsF bold(boldFont_);
    bodyTop_ = static_cast<double>(heading_.size()) * body.lineSpacing() + QFontMetricsF(titleFont_).lineSpacing() + kTitleGap;
    const double bodyHeight = height_ - bodyTop_ - kFooterGap - QFontMetricsF(footerFont_).lineSpacing();

    std::vector<report::MeasuredSection> measured;
    for (const report::ReportSection& source : content.sections) {
        Section section;
        section.labelColumns = source.labelColumns;
        double left = 0;
        int headingLines = 1;
        for (const report::ShownColumn& column : source.columns) {
            const double width = column.width * width_;
            section.lefts.push_back(left);
            section.widths.push_back(width);
            section.alignments.push_back(column.alignment);
            const QString heading = toQString(column.heading);
            section.headings.push_back(heading);
            headingLines = std::max(headingLines, textLines(bold, heading, width - 2 * kPadX));
            left += width;
        }
        section.headingRowHeight = headingLines * bold.lineSpacing() + 2 * kPadY;

        report::MeasuredSection heights{kTableGap + section.headingRowHeight, {}};
        heights.lines.reserve(source.lines.size());
        section.cells.reserve(source.lines.size());
        for (const report::ReportLine& line : source.lines) {
            QStringList cells;
            cells.reserve(static_cast<qsizetype>(line.cells.size()));
            for (const std::string& cell : line.cells) cells.push_back(toQString(cell).trimmed());
            int count = 1;
            if (line.kind == report::LineKind::Row)
                for (qsizetype c = 0; c < cells.size() && c < static_cast<qsizetype>(section.widths.size()); ++c)
                    count = std::max(count, textLines(body, cells[c], section.widths[c] - 2 * kPadX));
            section.kinds.push_back(line.kind);
            section.cells.push_back(std::move(cells));
            section.lineCounts.push_back(count);
            section.newPage.push_back(line.newPage);
            heights.lines.push_back(lineHeight(section, section.kinds.size() - 1));
        }
        sections_.push_back(std::move(section));
        measured.push_back(std::move(heights));
    }
    pages_ = report::cutPages(content, measured, bodyHeight);
}

double ReportPagePainter::lineHeight(const Section& section, std::size_t line) const {
    switch (section.kinds[line]) {
    case report::LineKind::GroupHeading: return kGroupGap + QFontMetricsF(groupFont_).lineSpacing() + 2 * kPadY;
    case report::LineKind::GroupTotal:
    case report::LineKind::GrandTotal: return QFontMetricsF(boldFont_).lineSpacing() + 2 * kPadY;
    case report::LineKind::Row: break;
    }
    return section.lineCounts[line] * QFontMetricsF(bodyFont_).lineSpacing() + 2 * kPadY;
}

void ReportPagePainter::preparePrinter(QPrinter& printer) const {
    const report::PageFrame frame = report::a4Frame(orientation_);
    printer.setFullPage(false);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      orientation_ == report::Orientation::Landscape ? QPageLayout::Landscape
                                                                                     : QPageLayout::Portrait,
                                      QMarginsF(frame.margin, frame.margin, frame.margin, frame.margin), QPageLayout::Point));
}

bool ReportPagePainter::draw(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double scale = printer.resolution() / kDotsPerInch;
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        if (page > 0 && !printer.newPage()) break;
        painter.save();
        painter.scale(scale, scale);
        drawPage(painter, page);
        painter.restore();
    }
    painter.end();
    return printer.printerState() != QPrinter::Error;
}

void ReportPagePainter::drawPage(QPainter& painter, std::size_t page) const {
    painter.setPen(Qt::black);
    painter.setFont(bodyFont_);
    const QFontMetricsF body(bodyFont_);
    double y = 0;
    for (const auto& [left, right] : heading_) {
        const QRectF line(0, y, width_, body.lineSpacing());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, left);
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, right);
        y += body.lineSpacing();
    }
    painter.setFont(titleFont_);
    const QFontMetricsF title(titleFont_);
    painter.drawText(QRectF(0, y, width_, title.lineSpacing()), Qt::AlignHCenter | Qt::AlignVCenter,
                     title.elidedText(title_, Qt::ElideRight, width_));

    y = bodyTop_;
    for (const report::PageSpan& span : pages_[page].spans) {
        const Section& section = sections_[span.section];
        y = drawColumnHeadings(painter, section, y);
        if (span.carriedHeading) {
            drawLine(painter, section, *span.carriedHeading, y, QStringLiteral(" (segue)"));
            y += lineHeight(section, *span.carriedHeading);
        }
        for (std::size_t line = span.first; line < span.end; ++line) {
            drawLine(painter, section, line, y);
            y += lineHeight(section, line);
        }
    }

    painter.setFont(footerFont_);
    painter.setPen(Qt::black);
    const double footerHeight = QFontMetricsF(footerFont_).lineSpacing();
    painter.drawText(QRectF(0, height_ - footerHeight, width_, footerHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                     toQString(report::pageNumberText(page + 1, pages_.size())));
}

double ReportPagePainter::drawColumnHeadings(QPainter& painter, const Section& section, double y) const {
    y += kTableGap;
    const QRectF row(0, y, width_, section.headingRowHeight);
    painter.fillRect(row, kHeadingFill);
    painter.setPen(QPen(Qt::black, dots(0.6)));
    painter.drawLine(row.topLeft(), row.topRight());
    painter.drawLine(row.bottomLeft(), row.bottomRight());
    painter.setFont(boldFont_);
    for (std::size_t c = 0; c < section.widths.size(); ++c) {
        const QRectF cell(section.lefts[c] + kPadX, y + kPadY, section.widths[c] - 2 * kPadX,
                          section.headingRowHeight - 2 * kPadY);
        painter.drawText(cell, qtAlignment(section.alignments[c]) | Qt::AlignVCenter | Qt::TextWordWrap,
                         section.headings[c]);
    }
    return y + section.headingRowHeight;
}

void ReportPagePainter::drawLine(QPainter& painter, const Section& section, std::size_t line, double y,
                                 const QString& suffix) const {
    const QStringList& cells = section.cells[line];
    const std::size_t columns = std::min(section.widths.size(), static_cast<std::size_t>(cells.size()));
    const double height = lineHeight(section, line);
    switch (section.kinds[line]) {
    case report::LineKind::GroupHeading: {
        painter.setFont(groupFont_);
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(groupFont_);
        const QString text = (cells.isEmpty() ? QString() : cells.front()) + suffix;
        painter.drawText(QPointF(kPadX, y + kGroupGap + kPadY + metrics.ascent()),
                         metrics.elidedText(text, Qt::ElideRight, width_ - 2 * kPadX));
        painter.setPen(QPen(Qt::black, dots(0.4)));
        painter.drawLine(QPointF(0, y + height), QPointF(width_, y + height));
        return;
    }
    case report::LineKind::GroupTotal:
    case report::LineKind::GrandTotal: {
        const bool grand = section.kinds[line] == report::LineKind::GrandTotal;
        painter.setPen(QPen(Qt::black, dots(grand ? 1.0 : 0.6)));
        painter.drawLine(QPointF(0, y), QPointF(width_, y));
        painter.setFont(boldFont_);
        const QFontMetricsF metrics(boldFont_);
        const double baseline = y + kPadY + metrics.ascent();
        const std::size_t span = std::clamp<std::size_t>(section.labelColumns, 1, std::max<std::size_t>(columns, 1));
        if (columns > 0) {
            const double labelWidth = section.lefts[span - 1] + section.widths[span - 1];
            painter.drawText(QPointF(kPadX, baseline), metrics.elidedText(cells.front(), Qt::ElideRight, labelWidth - 2 * kPadX));
        }
        for (std::size_t c = span; c < columns; ++c) {
            if (cells[c].isEmpty()) continue;
            painter.drawText(QPointF(textLeft(metrics, cells[c], section.lefts[c], section.widths[c], section.alignments[c]), baseline), cells[c]);
        }
        if (grand) painter.drawLine(QPointF(0, y + height), QPointF(width_, y + height));
        return;
    }
    case report::LineKind::Row: break;
    }
    painter.setFont(bodyFont_);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(bodyFont_);
    if (section.lineCounts[line] == 1) {
        const double baseline = y + kPadY + metrics.ascent();
        for (std::size_t c = 0; c < columns; ++c) {
            if (cells[c].isEmpty()) continue;
            painter.drawText(QPointF(textLeft(metrics, cells[c], section.lefts[c], section.widths[c], section.alignments[c]), baseline), cells[c]);
        }
    } else {
        for (std::size_t c = 0; c < columns; ++c) {
            const QRectF cell(section.lefts[c] + kPadX, y + kPadY, section.widths[c] - 2 * kPadX, height - 2 * kPadY);
            painter.drawText(cell, qtAlignment(section.alignments[c]) | Qt::AlignTop | Qt::TextWordWrap, cells[c]);
        }
    }
    painter.setPen(QPen(kRowRule, dots(0.3)));
    painter.drawLine(QPointF(0, y + height), QPointF(width_, y + height));
}

}  // namespace desktop
