#pragma once
// One page of a PDF as report_pdf.h writes them: its content stream (filled rectangles, rules, and
// text set in glyphs already placed) and the glyphs of each font it showed. Built on whichever
// thread draws the page: it reads the fonts' widths and writes nothing but itself.
#include "desktop/pdf_font.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <string>
#include <vector>

namespace desktop {

// A number as a PDF writes it, and a blank after it: whole numbers as they are, others to the
// hundredth (far finer than any unit a page is drawn in).
void appendPdfNumber(std::string& out, double value);

// A font as a page shows it: its widths, its name on the page (/F1, /F2 …), its size in the page's
// units, and which of the document's sources of glyphs it was asked for by (report_pdf.h), so that
// each glyph's character is asked of the source that drew it.
struct PdfPageFont {
    const PdfFont* font = nullptr;
    int resource = 0;
    int source = -1;
    double pixelSize = 0;
};

// A line of text laid out once and placed on a page: its runs of glyphs, each in its font, placed
// from `at`. The runs belong to the document, which keeps them while pages are being drawn.
struct PdfPlacedText {
    struct Run {
        PdfPageFont font;
        const QList<quint32>* indexes = nullptr;
        const QList<QPointF>* positions = nullptr;
    };
    std::vector<Run> runs;
    QPointF at;
};

class PdfPageContent {
public:
    // The sheet in points, its printable area's top left corner `margin` points in from the
    // sheet's; what is drawn is in units of `unitsPerInch` from that corner, downwards.
    PdfPageContent(QSizeF paperPoints, double margin, double unitsPerInch);

    void fillRect(const QRectF& rect, const QColor& color);
    // Lines of one pen: their width in the page's units; their ends reach beyond by half of it.
    void strokeLines(const std::vector<QLineF>& lines, const QColor& color, double width);
    // Glyphs of `font`, each at its baseline position.
    void glyphs(const PdfPageFont& font, const QList<quint32>& indexes, const QList<QPointF>& positions);
    void text(const PdfPlacedText& text);

    // The content, ended: call once, after everything is drawn.
    std::string finish();

    // Each source's glyphs the page showed, every glyph once, the sources in the order they came.
    struct SourceUse {
        PdfPageFont font;
        std::vector<quint32> glyphs;
    };
    const std::vector<SourceUse>& uses() const { return uses_; }

private:
    SourceUse& useOf(const PdfPageFont& font);
    void colour(const QColor& color, bool stroking);

    std::string content_;
    std::vector<SourceUse> uses_;
    std::vector<std::vector<bool>> seen_;   // by use, by glyph
};

}  // namespace desktop
