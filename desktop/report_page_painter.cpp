#include "desktop/report_page_painter.h"

#include "desktop/print_output.h"
#include "desktop/qt_values.h"
#include "desktop/report_pdf.h"

#include "platform/report/column_fit.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <map>
#include <utility>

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
const double kPadX = dots(2.5);            // inside a cell, left and right
const double kPadY = dots(2.5);          // inside a line, above and below
// Beyond a text column's widest value: a long name that fills its column would otherwise read on
// into the value of the next column ("MARIA D7"), the padding alone looking like one blank.
const double kTextGap = dots(6);
const double kHeadingGap = dots(3);      // between the heading's lines and the title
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

// Whether a text this wide fits a column this wide, inside its padding; a column made exactly as
// wide as its widest value holds it, whatever the rounding of the sums.
bool fitsIn(double advance, double columnWidth) { return advance <= columnWidth - 2 * kPadX + 0.01; }

// The glyph tables of the lines' fonts, filled as characters come and kept for the whole process:
// the thousand reports of the member lists of all stations share them rather than each building its own.
const ReportGlyphs& keptGlyphs(double points, bool bold) {
    static const ReportGlyphs* const body = new ReportGlyphs(pageFont(kBodyPoints, false));
    static const ReportGlyphs* const boldBody = new ReportGlyphs(pageFont(kBodyPoints, true));
    static const ReportGlyphs* const group = new ReportGlyphs(pageFont(kGroupPoints, true));
    static const ReportGlyphs* const footer = new ReportGlyphs(pageFont(kFooterPoints, false));
    if (points == kGroupPoints) return *group;
    if (points == kFooterPoints) return *footer;
    return bold ? *boldBody : *body;
}

// The title's and the page number's fonts with their measures, made once for the process: the
// thousand reports of the member lists of all stations would each make them anew.
struct TitleAndFooter {
    QFont title = pageFont(kTitlePoints, true);
    QFont footer = pageFont(kFooterPoints, false);
    double titleSpacing = QFontMetricsF(title).lineSpacing();
    double footerSpacing = QFontMetricsF(footer).lineSpacing();
    double footerAscent = QFontMetricsF(footer).ascent();
    double footerDescent = QFontMetricsF(footer).descent();
};
const TitleAndFooter& titleAndFooter() {
    static const TitleAndFooter* const kept = new TitleAndFooter;
    return *kept;
}

// A column heading broken into the lines that fit `width`. The thousand reports of the member
// lists of all stations have the same headings in the same widths: each is broken once and kept,
// a few hundred at most.
const QStringList& headingLines(const ReportGlyphs& bold, const QString& heading, double width) {
    static std::map<std::pair<QString, double>, QStringList> kept;
    if (kept.size() > 256) kept.clear();
    auto [at, added] = kept.try_emplace({heading, width});
    if (added) at->second = bold.wrap(heading, width);
    return at->second;
}

// The widest word of a column heading, which may wrap at its blanks, never inside a word. The
// thousand reports of the member lists of all stations have the same headings: each is measured
// once and kept, a few hundred at most.
double widestWord(const ReportGlyphs& bold, const QString& heading) {
    static std::map<QString, double> kept;
    if (kept.size() > 256) kept.clear();
    auto [at, added] = kept.try_emplace(heading, 0.0);
    if (added)
        for (const QString& line : heading.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                at->second = std::max(at->second, bold.advance(word));
    return at->second;
}

// The title as a page shows it: cut short with an ellipsis where it is wider than the page. The
// reports of a split run share their title: the last one is kept.
QString titleShown(const QFont& font, const QString& title, double width) {
    static QString lastTitle, lastShown;
    static QFont* const lastFont = new QFont;   // kept for the process, as the glyph tables are
    static double lastWidth = -1;
    if (title != lastTitle || width != lastWidth || font != *lastFont) {
        lastShown = QFontMetricsF(font).elidedText(title, Qt::ElideRight, width);
        lastTitle = title;
        lastWidth = width;
        *lastFont = font;
    }
    return lastShown;
}

// A cell as it prints: without the white space around it, as QString::trimmed() takes it off.
void trimInPlace(std::string& cell) {
    const auto isAsciiSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    std::size_t first = 0;
    std::size_t end = cell.size();
    while (first < end && isAsciiSpace(cell[first])) ++first;
    while (end > first && isAsciiSpace(cell[end - 1])) --end;
    // White space beyond ASCII is for Qt to tell.
    if (first < end && (!isAscii(cell[first]) || !isAscii(cell[end - 1]))) {
        cell = toUtf8(toQString(cell).trimmed());
        return;
    }
    cell.erase(end);
    cell.erase(0, first);
}

}  // namespace

std::size_t ReportPagePainter::totalLabelSpan(const Section& section, std::size_t columns) {
    return std::clamp<std::size_t>(section.labelColumns, 1, std::max<std::size_t>(columns, 1));
}

ReportPagePainter::ReportPagePainter(report::ReportContent content)
    : orientation_(content.orientation),
      title_(toQString(content.title)),
      titleFont_(titleAndFooter().title),
      body_(keptGlyphs(kBodyPoints, false)),
      bold_(keptGlyphs(kBodyPoints, true)),
      group_(keptGlyphs(kGroupPoints, true)),
      footer_(keptGlyphs(kFooterPoints, false)) {
    const report::PageFrame frame = report::a4Frame(orientation_);
    width_ = dots(frame.printableWidth());
    height_ = dots(frame.printableHeight());
    titleShown_ = titleShown(titleFont_, title_, width_);
    for (const auto& line : content.heading) {
        heading_.emplace_back(toQString(line.left), toQString(line.right));
        // Every text a page shows is measured here, so that gathering a page only reads the tables.
        body_.advance(heading_.back().first);
        body_.advance(heading_.back().second);
    }

    const TitleAndFooter& kept = titleAndFooter();
    bodyTop_ = static_cast<double>(heading_.size()) * body_.lineSpacing() + kHeadingGap + kept.titleSpacing + kTitleGap;
    const double bodyHeight = height_ - bodyTop_ - kFooterGap - kept.footerSpacing;
    // Where a line of text centred in the page number's line stands.
    footerBaseline_ =
        height_ - kept.footerSpacing + (kept.footerSpacing - kept.footerAscent - kept.footerDescent) / 2 + kept.footerAscent;

    std::vector<report::MeasuredSection> measured;
    for (report::ReportSection& source : content.sections) {
        Section section;
        section.labelColumns = source.labelColumns;
        const std::size_t columnCount = source.columns.size();
        std::vector<double> needs(columnCount, 0);   // each column's widest value, then with its padding
        for (std::size_t c = 0; c < columnCount; ++c) {
            const QString heading = toQString(source.columns[c].heading);
            needs[c] = widestWord(bold_, heading);
            section.headings.push_back(heading);
            section.alignments.push_back(source.columns[c].alignment);
        }
        section.cells.reserve(source.lines.size());
        for (report::ReportLine& line : source.lines) {
            std::vector<std::string> cells = std::move(line.cells);
            for (std::string& cell : cells) trimInPlace(cell);
            const std::size_t columns = std::min(columnCount, cells.size());
            if (line.kind == report::LineKind::Row) {
                for (std::size_t c = 0; c < columns; ++c) needs[c] = std::max(needs[c], body_.advance(cells[c]));
            } else if (line.kind == report::LineKind::GroupHeading) {
                if (!cells.empty()) group_.advance(cells.front());   // measured only to be ready to draw
            } else {
                if (!cells.empty()) bold_.advance(cells.front());   // as above, where the label spans columns
                // A total's label spans the columns before its first sum; a label in one column is measured there.
                const std::size_t span = totalLabelSpan(section, columns);
                for (std::size_t c = span == 1 ? 0 : span; c < columns; ++c)
                    needs[c] = std::max(needs[c], bold_.advance(cells[c]));
            }
            section.kinds.push_back(line.kind);
            section.cells.push_back(std::move(cells));
        }

        std::vector<double> widths;
        for (std::size_t c = 0; c < columnCount; ++c) {
            widths.push_back(source.columns[c].width * width_);
            needs[c] += 2 * kPadX;
            if (c + 1 < columnCount && section.alignments[c] == report::Alignment::Left) needs[c] += kTextGap;
        }
        section.widths = report::fitColumnWidths(widths, needs, width_);
        double tableWidth = 0;
        for (const double width : section.widths) tableWidth += width;
        section.tableWidth = std::min(tableWidth, width_);
        section.tableLeft = (width_ - section.tableWidth) / 2;   // a narrower table sits in the middle
        double left = section.tableLeft;
        int headingLineCount = 1;
        bool anyTooNarrow = false;
        for (std::size_t c = 0; c < columnCount; ++c) {
            section.lefts.push_back(left);
            left += section.widths[c];
            section.headingLines.push_back(headingLines(bold_, section.headings[c], section.widths[c] - 2 * kPadX));
            headingLineCount = std::max(headingLineCount, static_cast<int>(section.headingLines.back().size()));
            anyTooNarrow = anyTooNarrow || needs[c] > section.widths[c] + 0.01;
        }
        section.headingRowHeight = source.columnHeadings ? headingLineCount * bold_.lineSpacing() + 2 * kPadY : 0;

        // Only where the page could not give a column its room does a value take more than one line.
        section.lineCounts.assign(section.cells.size(), 1);
        if (anyTooNarrow)
            for (std::size_t line = 0; line < section.cells.size(); ++line) {
                if (section.kinds[line] != report::LineKind::Row) continue;
                const std::vector<std::string>& cells = section.cells[line];
                for (std::size_t c = 0; c < cells.size() && c < columnCount; ++c) {
                    const double inner = section.widths[c] - 2 * kPadX;
                    if (!fitsIn(body_.advance(cells[c]), section.widths[c]))
                        section.lineCounts[line] =
                            std::max(section.lineCounts[line], static_cast<int>(body_.wrap(toQString(cells[c]), inner).size()));
                }
            }

        report::MeasuredSection heights{kTableGap + section.headingRowHeight, {}};
        heights.lines.reserve(section.cells.size());
        for (std::size_t line = 0; line < section.cells.size(); ++line) heights.lines.push_back(lineHeight(section, line));
        sections_.push_back(std::move(section));
        measured.push_back(std::move(heights));
    }
    pages_ = report::cutPages(content, measured, bodyHeight);
}

double ReportPagePainter::lineHeight(const Section& section, std::size_t line) const {
    switch (section.kinds[line]) {
    case report::LineKind::GroupHeading: return kGroupGap + group_.lineSpacing() + 2 * kPadY;
    case report::LineKind::GroupTotal:
    case report::LineKind::GrandTotal: return bold_.lineSpacing() + 2 * kPadY;
    case report::LineKind::Row: break;
    }
    return section.lineCounts[line] * body_.lineSpacing() + 2 * kPadY;
}

QStringList ReportPagePainter::valuesThatDoNotFit() const {
    QStringList overflowing;
    for (const Section& section : sections_)
        for (std::size_t line = 0; line < section.cells.size(); ++line) {
            const std::vector<std::string>& cells = section.cells[line];
            const std::size_t columns = std::min(section.widths.size(), cells.size());
            if (section.kinds[line] == report::LineKind::GroupHeading) continue;
            const bool row = section.kinds[line] == report::LineKind::Row;
            const std::size_t span = totalLabelSpan(section, columns);
            for (std::size_t c = row || span == 1 ? 0 : span; c < columns; ++c)
                if (!fitsIn((row ? body_ : bold_).advance(cells[c]), section.widths[c])) overflowing << toQString(cells[c]);
        }
    return overflowing;
}

QStringList ReportPagePainter::valuesRunningOn() const {
    QStringList touching;
    for (const Section& section : sections_)
        for (std::size_t line = 0; line < section.cells.size(); ++line) {
            if (section.kinds[line] != report::LineKind::Row) continue;
            const std::vector<std::string>& cells = section.cells[line];
            for (std::size_t c = 0; c + 1 < std::min(section.widths.size(), cells.size()); ++c)
                if (section.alignments[c] == report::Alignment::Left &&
                    !fitsIn(body_.advance(cells[c]) + kTextGap, section.widths[c]))
                    touching << toQString(cells[c]);
        }
    return touching;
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
    // A PDF file is written straight, not through the printer's own writer (report_pdf.h).
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(printer.outputFileName(), printer.docName().isEmpty() ? title_ : printer.docName());
    const PageBuffersKept kept;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    drawOn(painter, printer);
    painter.end();
    return printer.printerState() != QPrinter::Error;
}

bool ReportPagePainter::drawOn(QPainter& painter, QPrinter& printer) const {
    const double scale = printer.resolution() / kDotsPerInch;
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        if (page > 0 && !printer.newPage()) break;
        painter.save();
        painter.scale(scale, scale);
        drawPageInDots(painter, page);
        painter.restore();
    }
    return printer.printerState() != QPrinter::Error;
}

QSizeF ReportPagePainter::paperPoints() const {
    const report::PageFrame frame = report::a4Frame(orientation_);
    return {frame.paperWidth, frame.paperHeight};
}

double ReportPagePainter::marginPoints() const { return report::a4Frame(orientation_).margin; }

void ReportPagePainter::drawPage(QPainter& painter, int page, double pixelsPerPoint) const {
    if (page < 0 || page >= pageCount()) return;
    painter.save();
    const double scale = pixelsPerPoint * 72 / kDotsPerInch;
    painter.scale(scale, scale);
    drawPageInDots(painter, static_cast<std::size_t>(page));
    painter.restore();
}

void ReportPagePainter::PageInk::clear() {
    for (ReportGlyphs::Batch* batch : {&body, &bold, &group, &footer}) {
        batch->indexes.clear();
        batch->positions.clear();
    }
    headingFills.clear();
    for (std::vector<QLineF>* rules : {&rowRules, &groupRules, &tableRules, &grandRules}) rules->clear();
}

void ReportPagePainter::inkOf(std::size_t page, PageInk& ink) const {
    ink.clear();
    double y = 0;
    for (const auto& [left, right] : heading_) {
        body_.add(ink.body, left, QPointF(0, y + body_.ascent()));
        body_.add(ink.body, right, QPointF(width_ - body_.advance(right), y + body_.ascent()));
        y += body_.lineSpacing();
    }
    y += kHeadingGap;

    const std::string number = report::pageNumberText(page + 1, pages_.size());
    footer_.add(ink.footer, number, QPointF((width_ - footer_.advance(number)) / 2, footerBaseline_));

    y = bodyTop_;
    for (const report::PageSpan& span : pages_[page].spans) {
        const Section& section = sections_[span.section];
        y = addColumnHeadings(ink, section, y);
        if (span.carriedHeading) {
            addLine(ink, section, *span.carriedHeading, y, QStringLiteral(" (segue)"));
            y += lineHeight(section, *span.carriedHeading);
        }
        for (std::size_t line = span.first; line < span.end; ++line) {
            addLine(ink, section, line, y);
            y += lineHeight(section, line);
        }
    }
}

void ReportPagePainter::drawPageInDots(QPainter& painter, std::size_t page) const {
    PageInk ink;
    inkOf(page, ink);
    // Fills under rules under text; one stroke per kind of rule and one run of glyphs per font.
    for (const QRectF& fill : ink.headingFills) painter.fillRect(fill, kHeadingFill);
    const auto stroke = [&](const std::vector<QLineF>& lines, const QPen& pen) {
        if (lines.empty()) return;
        painter.setPen(pen);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    };
    stroke(ink.rowRules, QPen(kRowRule, dots(0.3)));
    stroke(ink.groupRules, QPen(Qt::black, dots(0.4)));
    stroke(ink.tableRules, QPen(Qt::black, dots(0.6)));
    stroke(ink.grandRules, QPen(Qt::black, dots(1.0)));
    painter.setPen(Qt::black);
    body_.draw(painter, ink.body);
    bold_.draw(painter, ink.bold);
    group_.draw(painter, ink.group);
    footer_.draw(painter, ink.footer);

    painter.setFont(titleFont_);
    const double titleSpacing = titleAndFooter().titleSpacing;
    const double titleTop = static_cast<double>(heading_.size()) * body_.lineSpacing() + kHeadingGap;
    painter.drawText(QRectF(0, titleTop, width_, titleSpacing), Qt::AlignHCenter | Qt::AlignVCenter,
                     titleShown_);
}

void ReportPagePainter::writeTo(const std::shared_ptr<const ReportPagePainter>& pages, ReportPdf& pdf) {
    const ReportPagePainter& p = *pages;
    const report::PageFrame frame = report::a4Frame(p.orientation_);
    const double titleSpacing = titleAndFooter().titleSpacing;
    const double titleTop = static_cast<double>(p.heading_.size()) * p.body_.lineSpacing() + kHeadingGap;
    const auto source = [&pdf](const ReportGlyphs& glyphs) {
        return pdf.font(&glyphs, glyphs.rawFont(), [&glyphs](quint32 g) { return glyphs.characterOf(g); });
    };
    const PdfPageFont body = source(p.body_), bold = source(p.bold_), group = source(p.group_),
                      footer = source(p.footer_);
    const PdfPlacedText titleText = pdf.placedText(p.titleFont_, QRectF(0, titleTop, p.width_, titleSpacing),
                                                   Qt::AlignHCenter | Qt::AlignVCenter, p.titleShown_);
    for (std::size_t page = 0; page < p.pages_.size(); ++page) {
        pdf.addPage(QSizeF(frame.paperWidth, frame.paperHeight), frame.margin, kDotsPerInch,
                    [pages, page, body, bold, group, footer, titleText](PdfPageContent& content) {
                        thread_local PageInk ink;
                        pages->inkOf(page, ink);
                        // In the order and the pens the painter draws them in.
                        for (const QRectF& fill : ink.headingFills) content.fillRect(fill, kHeadingFill);
                        content.strokeLines(ink.rowRules, kRowRule, dots(0.3));
                        content.strokeLines(ink.groupRules, Qt::black, dots(0.4));
                        content.strokeLines(ink.tableRules, Qt::black, dots(0.6));
                        content.strokeLines(ink.grandRules, Qt::black, dots(1.0));
                        content.glyphs(body, ink.body.indexes, ink.body.positions);
                        content.glyphs(bold, ink.bold.indexes, ink.bold.positions);
                        content.glyphs(group, ink.group.indexes, ink.group.positions);
                        content.glyphs(footer, ink.footer.indexes, ink.footer.positions);
                        content.text(titleText);
                    });
    }
}

bool ReportPagePainter::writePdf(const QString& file, const QString& title) const {
    ReportPdf pdf(file, title);
    if (!pdf.isOpen()) return false;
    // The document is finished before this returns: the pages need not be held.
    writeTo(std::shared_ptr<const ReportPagePainter>(std::shared_ptr<const void>(), this), pdf);
    return pdf.finish();
}

double ReportPagePainter::addColumnHeadings(PageInk& ink, const Section& section, double y) const {
    y += kTableGap;
    if (section.headingRowHeight == 0) return y;
    const QRectF row(section.tableLeft, y, section.tableWidth, section.headingRowHeight);
    ink.headingFills.push_back(row);
    ink.tableRules.emplace_back(row.topLeft(), row.topRight());
    ink.tableRules.emplace_back(row.bottomLeft(), row.bottomRight());
    for (std::size_t c = 0; c < section.widths.size(); ++c) {
        const double inner = section.widths[c] - 2 * kPadX;
        const QStringList& lines = section.headingLines[c];
        // The lines sit at the bottom of the heading row, over the column's values.
        double baseline = y + section.headingRowHeight - kPadY - lines.size() * bold_.lineSpacing() + bold_.ascent();
        for (const QString& text : lines) {
            double x = section.lefts[c] + kPadX;
            if (section.alignments[c] == report::Alignment::Right) x += inner - bold_.advance(text);
            if (section.alignments[c] == report::Alignment::Centre) x += (inner - bold_.advance(text)) / 2;
            bold_.add(ink.bold, text, QPointF(x, baseline));
            baseline += bold_.lineSpacing();
        }
    }
    return y + section.headingRowHeight;
}

void ReportPagePainter::addLine(PageInk& ink, const Section& section, std::size_t line, double y,
                                const QString& suffix) const {
    const std::vector<std::string>& cells = section.cells[line];
    const std::size_t columns = std::min(section.widths.size(), cells.size());
    const double height = lineHeight(section, line);
    const double tableRight = section.tableLeft + section.tableWidth;
    const QLineF above(section.tableLeft, y, tableRight, y);
    const QLineF below(section.tableLeft, y + height, tableRight, y + height);
    // Where a one-line text starts so that it sits in its column as the column wants it.
    const auto textLeft = [&](const ReportGlyphs& glyphs, const auto& text, std::size_t c) {
        switch (section.alignments[c]) {
        case report::Alignment::Right: return section.lefts[c] + section.widths[c] - kPadX - glyphs.advance(text);
        case report::Alignment::Centre: return section.lefts[c] + (section.widths[c] - glyphs.advance(text)) / 2;
        case report::Alignment::Left: break;
        }
        return section.lefts[c] + kPadX;
    };
    switch (section.kinds[line]) {
    case report::LineKind::GroupHeading: {
        const QString text = (cells.empty() ? QString() : toQString(cells.front())) + suffix;
        group_.add(ink.group, text, QPointF(section.tableLeft + kPadX, y + kGroupGap + kPadY + group_.ascent()));
        ink.groupRules.push_back(below);
        return;
    }
    case report::LineKind::GroupTotal:
    case report::LineKind::GrandTotal: {
        const bool grand = section.kinds[line] == report::LineKind::GrandTotal;
        (grand ? ink.grandRules : ink.tableRules).push_back(above);
        if (grand) ink.grandRules.push_back(below);
        const double baseline = y + kPadY + bold_.ascent();
        const std::size_t span = totalLabelSpan(section, columns);
        if (columns > 0) bold_.add(ink.bold, cells.front(), QPointF(section.tableLeft + kPadX, baseline));
        for (std::size_t c = span; c < columns; ++c)
            bold_.add(ink.bold, cells[c], QPointF(textLeft(bold_, cells[c], c), baseline));
        return;
    }
    case report::LineKind::Row: break;
    }
    if (section.lineCounts[line] == 1) {
        const double baseline = y + kPadY + body_.ascent();
        for (std::size_t c = 0; c < columns; ++c) body_.add(ink.body, cells[c], QPointF(textLeft(body_, cells[c], c), baseline));
    } else {
        for (std::size_t c = 0; c < columns; ++c) {
            double baseline = y + kPadY + body_.ascent();
            for (const QString& text : body_.wrap(toQString(cells[c]), section.widths[c] - 2 * kPadX)) {
                body_.add(ink.body, text, QPointF(textLeft(body_, text, c), baseline));
                baseline += body_.lineSpacing();
            }
        }
    }
    ink.rowRules.push_back(below);
}

}  // namespace desktop
