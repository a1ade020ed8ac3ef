#pragma once
// A report's pages as they print: every line measured once in the fonts of the page, the pages cut
// by report::cutPages, and each page drawn with QPainter. The preview, the paper and the PDF all
// draw from the one layout held here, so what is previewed is what prints.
#include "desktop/report_glyphs.h"
#include "platform/report/report_content.h"
#include "platform/report/report_pages.h"

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace desktop {

class ReportPdf;

class ReportPagePainter {
public:
    // Takes the content's texts over rather than copying tens of thousands of them.
    explicit ReportPagePainter(report::ReportContent content);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Which lines went on which page.
    const std::vector<report::ReportPage>& pages() const { return pages_; }
    report::Orientation orientation() const { return orientation_; }
    // The values, of rows and totals, that do not fit their column on one line: none unless the
    // page itself is too narrow for the table's widest values.
    QStringList valuesThatDoNotFit() const;
    // The values of rows in a text column that leave less than a gap before the next column, so
    // that they read on into its value: none unless the page is too narrow for the gaps.
    QStringList valuesRunningOn() const;

    // A4 in the report's orientation with the margins of the layout; call before draw().
    void preparePrinter(QPrinter& printer) const;
    // Draws every page on `printer` (a printer writing a PDF file has it written by writePdf());
    // false when it could not be drawn on.
    bool draw(QPrinter& printer) const;
    // Draws the pages on a painter already begun on `printer`, the first one on the page the
    // printer is at: several reports in one document, each starting on a page of its own.
    bool drawOn(QPainter& painter, QPrinter& printer) const;

    // Adds every page of `pages` to `pdf`, each on a page of its own. The pages are drawn on the
    // pool while `pdf` goes on (report_pdf.h), holding `pages` until they are.
    static void writeTo(const std::shared_ptr<const ReportPagePainter>& pages, ReportPdf& pdf);
    // Writes the pages as a PDF file called `title`; false when it could not be written.
    bool writePdf(const QString& file, const QString& title) const;

    // The sheet and its margin in points, and one page drawn with the printable area's top left
    // corner at the painter's origin, `pixelsPerPoint` painter units to a point: what the preview
    // draws of the pages that come into view.
    QSizeF paperPoints() const;
    double marginPoints() const;
    void drawPage(QPainter& painter, int page, double pixelsPerPoint) const;

private:
    struct Section {
        std::vector<QString> headings;           // per column ("\n" between the two lines of a heading)
        std::vector<QStringList> headingLines;   // per column, the heading's lines in its width
        std::vector<report::Alignment> alignments;
        std::vector<double> lefts, widths;       // per column, in dots
        double tableLeft = 0, tableWidth = 0;
        std::size_t labelColumns = 1;
        std::vector<report::LineKind> kinds;
        std::vector<std::vector<std::string>> cells;   // per line, as UTF-8 without the blanks around
        std::vector<int> lineCounts;             // per line, the text lines of its tallest cell
        double headingRowHeight = 0;            // 0 for a table printed as labelled lines
    };

    // What a page shows, gathered before it is drawn.
    struct PageInk {
        ReportGlyphs::Batch body, bold, group, footer;
        std::vector<QRectF> headingFills;
        std::vector<QLineF> rowRules, groupRules, tableRules, grandRules;
        void clear();
    };

    // The columns a total's label spans before its first sum.
    static std::size_t totalLabelSpan(const Section& section, std::size_t columns);
    double lineHeight(const Section& section, std::size_t line) const;
    void drawPageInDots(QPainter& painter, std::size_t page) const;
    // What a page shows, in dots from the printable area's top left corner, into `ink` (emptied
    // first, its room kept: a thread gathering page after page reuses it). It only reads the glyph
    // tables, every text of the report having been measured when it was laid out, so pages are
    // gathered on several threads at once.
    void inkOf(std::size_t page, PageInk& ink) const;
    // Gather a table's column headings (returning where its lines start) and one of its lines.
    double addColumnHeadings(PageInk& ink, const Section& section, double y) const;
    void addLine(PageInk& ink, const Section& section, std::size_t line, double y, const QString& suffix = {}) const;

    report::Orientation orientation_;
    QString title_;
    QString titleShown_;      // as it fits the page
    std::vector<std::pair<QString, QString>> heading_;
    std::vector<Section> sections_;
    std::vector<report::ReportPage> pages_;
    double width_ = 0;        // printable width, in dots
    double height_ = 0;       // printable height, in dots
    double bodyTop_ = 0;      // where the lines start, under the page heading
    double footerBaseline_ = 0;   // the page number's, in the middle of the last line
    QFont titleFont_;
    const ReportGlyphs& body_;   // the lines' texts, measured and drawn alike
    const ReportGlyphs& bold_;
    const ReportGlyphs& group_;
    const ReportGlyphs& footer_;   // the page number, set as the lines are: hundreds of pages, each its own text
};

}  // namespace desktop
