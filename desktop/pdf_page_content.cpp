/*
 * Builds the content stream of one PDF page as a string of drawing operators. The constructor
 * saves the graphics state and sets a matrix under which the drawing methods take page units with
 * y growing downwards; finish() restores the state and moves the string out, so it comes last.
 * Text goes through glyphs(), which also records the distinct glyphs shown from each font source.
 */
#include "desktop/pdf_page_content.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace desktop {

// Writes at most two decimals and a closing space, which separates the number from what follows.
void appendPdfNumber(std::string& out, double value) {
    // Written into a buffer of its own and added at once: a long report writes millions of them.
    char text[32];
    char* end = text;
    // Most are whole units (the glyphs stand on them): those are written straight.
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        end = std::to_chars(end, std::end(text), static_cast<long long>(value)).ptr;
        *end++ = ' ';
        out.append(text, static_cast<std::size_t>(end - text));
        return;
    }
    // Rounded to hundredths first, then split: 12.5 gives 1250 and "12.5", 2.04 gives 204 and
    // "2.04".
    const long long hundredths = std::llround(value * 100);
    const long long whole = hundredths / 100;
    const long long part = std::llabs(hundredths % 100);
    // A whole part of zero loses the sign: -0.25 splits into 0 and 25, so the minus is written
    // here.
    if (hundredths < 0 && whole == 0) *end++ = '-';
    end = std::to_chars(end, std::end(text), whole).ptr;
    if (part != 0) {
        *end++ = '.';
        *end++ = char('0' + part / 10);
        if (part % 10) *end++ = char('0' + part % 10);
    }
    *end++ = ' ';
    out.append(text, static_cast<std::size_t>(end - text));
}

PdfPageContent::PdfPageContent(QSizeF paperPoints, double margin, double unitsPerInch) {
    content_.reserve(64 * 1024);
    const double scale = 72 / unitsPerInch;
    // The page's units from the printable area's top left corner, downwards.
    content_ += "q ";
    appendPdfNumber(content_, scale);
    content_ += "0 0 ";
    // PDF's y grows upwards, so it is flipped and the origin moved to the top: paper 842 points
    // high with a margin of 36 puts it at 806.
    appendPdfNumber(content_, -scale);
    appendPdfNumber(content_, margin);
    appendPdfNumber(content_, paperPoints.height() - margin);
    content_ += "cm\n";
}

void PdfPageContent::colour(const QColor& color, bool stroking) {
    appendPdfNumber(content_, color.redF());
    appendPdfNumber(content_, color.greenF());
    appendPdfNumber(content_, color.blueF());
    content_ += stroking ? "RG\n" : "rg\n";
}

void PdfPageContent::fillRect(const QRectF& rect, const QColor& color) {
    colour(color, false);
    appendPdfNumber(content_, rect.x());
    appendPdfNumber(content_, rect.y());
    appendPdfNumber(content_, rect.width());
    appendPdfNumber(content_, rect.height());
    content_ += "re f\n";
}

void PdfPageContent::strokeLines(const std::vector<QLineF>& lines, const QColor& color, double width) {
    if (lines.empty()) return;
    colour(color, true);
    appendPdfNumber(content_, width);
    // Square ends, as a pen's by default.
    content_ += "w 2 J\n";
    // The lines form one path, drawn by the single S at the end.
    for (const QLineF& line : lines) {
        appendPdfNumber(content_, line.x1());
        appendPdfNumber(content_, line.y1());
        content_ += "m ";
        appendPdfNumber(content_, line.x2());
        appendPdfNumber(content_, line.y2());
        content_ += "l\n";
    }
    content_ += "S\n";
}

PdfPageContent::SourceUse& PdfPageContent::useOf(const PdfPageFont& font) {
    for (SourceUse& use : uses_)
        if (use.font.source == font.source) return use;
    // seen_ grows together with uses_, so both have the same index for a source; glyphs() finds
    // its flags that way.
    seen_.emplace_back();
    return uses_.emplace_back(SourceUse{font, {}});
}

void PdfPageContent::glyphs(const PdfPageFont& font, const QList<quint32>& indexes, const QList<QPointF>& positions) {
    if (indexes.isEmpty()) return;
    SourceUse& use = useOf(font);
    std::vector<bool>& seen = seen_[static_cast<std::size_t>(&use - uses_.data())];
    const PdfFont& pdfFont = *font.font;
    const double unitsToPage = font.pixelSize / pdfFont.unitsPerEm();
    content_ += "0 g\nBT /F";
    content_ += std::to_string(font.resource);
    content_ += ' ';
    appendPdfNumber(content_, font.pixelSize);
    content_ += "Tf\n";
    bool open = false;
    QPointF start, expected;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const quint32 glyph = indexes[i];
        const QPointF at = positions[i];
        if (glyph >= seen.size()) seen.resize(glyph + 1, false);
        if (!seen[glyph]) {
            seen[glyph] = true;
            use.glyphs.push_back(glyph);
        }
        // A glyph where the one before it ends goes on in the same string; within half a unit is
        // where it ends, as the glyphs were placed on whole units.
        if (!open || at.y() != expected.y() || std::abs(at.x() - expected.x()) > 0.5) {
            if (open) content_ += ") Tj\n";
            if (i == 0) {
                // Flips the text back upright, which the page's own flip would otherwise turn
                // upside down.
                content_ += "1 0 0 -1 ";
                appendPdfNumber(content_, at.x());
                appendPdfNumber(content_, at.y());
                content_ += "Tm (";
            } else {
                // Td moves from the start of the previous string, not from its end, and in the
                // upright text space: going from (100, 50) to (100, 70) writes 0 and -20.
                appendPdfNumber(content_, at.x() - start.x());
                appendPdfNumber(content_, start.y() - at.y());
                content_ += "Td (";
            }
            start = at;
            open = true;
        }
        // The glyph index goes out as two bytes, high byte first. Bytes that would end the string
        // or be altered in it are escaped: glyph 0x0028 has "(" as its low byte.
        for (const char byte : {char(glyph >> 8), char(glyph & 0xFF)}) {
            switch (byte) {
            case '(': case ')': case '\\': content_ += '\\'; content_ += byte; break;
            case '\r': content_ += "\\r"; break;
            case '\n': content_ += "\\n"; break;
            default: content_ += byte;
            }
        }
        // The end follows from the font's own advance: 1024 units of 2048 at pixel size 16 move 8
        // page units on.
        expected = QPointF(at.x() + pdfFont.advanceUnits(glyph) * unitsToPage, at.y());
    }
    content_ += ") Tj\nET\n";
}

void PdfPageContent::text(const PdfPlacedText& text) {
    for (const PdfPlacedText::Run& run : text.runs) {
        // A copy is shifted, so the run's own positions stay relative to the text and can be
        // placed again elsewhere.
        QList<QPointF> positions = *run.positions;
        for (QPointF& p : positions) p += text.at;
        glyphs(run.font, *run.indexes, positions);
    }
}

std::string PdfPageContent::finish() {
    content_ += "Q\n";
    return std::move(content_);
}

}  // namespace desktop
