/*
 * Maps characters to glyphs through blocks of 256 codes, then measures, wraps, gathers and draws
 * text with them. A block is made under a mutex when first needed and afterwards read through an
 * atomic pointer. Callers add lines to a Batch and pass it to draw, which paints and empties it.
 */
#include "desktop/report_glyphs.h"

#include "core/utf8.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace desktop {

ReportGlyphs::ReportGlyphs(const QFont& font)
    : raw_(QRawFont::fromFont(font)) {
    const QFontMetricsF metrics(font);
    ascent_ = metrics.ascent();
    lineSpacing_ = metrics.lineSpacing();
    // ASCII and Latin-1, which nearly every cell is, are ready from the start.
    makeBlock(0);
}

const ReportGlyphs::Block& ReportGlyphs::makeBlock(unsigned high) const {
    const std::lock_guard lock(making_);
    // Looked up again under the lock: two threads can miss the same block at once, and the second
    // must take the first one's.
    if (const Block* made = blocks_[high].load(std::memory_order_acquire)) return *made;
    auto block = std::make_unique<Block>();
    for (unsigned low = 0; low < 256; ++low) {
        const auto c = static_cast<char16_t>((high << 8) | low);
        Glyph& g = block->glyphs[low];
        const QChar ch(c);
        int count = 1;
        if (raw_.glyphIndexesForChars(&ch, 1, &g.index, &count) && count == 1) {
            // The first code met keeps the glyph: if U+00A0 shares the glyph of U+0020, it reads
            // back as U+0020.
            characters_.try_emplace(g.index, c);
            QPointF advance;
            raw_.advancesForGlyphIndexes(&g.index, &advance, 1);
            g.advance = advance.x();
        } else {
            g = Glyph{};
        }
    }
    // made_ owns the block, whose address stays put when the vector grows. The release store comes
    // after the filling and pairs with the acquire in glyph(), so a thread that sees the pointer
    // sees finished glyphs.
    const Block& made = *made_.emplace_back(std::move(block));
    blocks_[high].store(&made, std::memory_order_release);
    return made;
}

namespace {

char16_t codeOf(QChar c) { return c.unicode(); }
// Through unsigned char first: where char is signed, byte 0xE9 would otherwise widen to 0xFFE9.
char16_t codeOf(char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); }

QString fromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

template <class Text>
double ReportGlyphs::advanceOf(const Text& text) const {
    double width = 0;
    for (const auto c : text) width += glyph(codeOf(c)).advance;
    return width;
}

template <class Text>
void ReportGlyphs::addText(Batch& batch, const Text& text, QPointF origin) const {
    // Each glyph stands on a whole unit of the layout (a dot of 1/1200 inch, far finer than paper
    // or screen shows): a PDF writes every glyph's place with all its decimals, and whole numbers
    // keep the pages' text short to write and to compress.
    const double y = std::round(origin.y());
    double x = origin.x();
    for (const auto c : text) {
        const Glyph& g = glyph(codeOf(c));
        batch.indexes.push_back(g.index);
        // Only the stored place is rounded, x keeps the exact sum: advances of 10.4 from 0 give 0,
        // 10, 21, 31, with no drift.
        batch.positions.push_back(QPointF(std::round(x), y));
        x += g.advance;
    }
}

double ReportGlyphs::advance(const QString& text) const { return advanceOf(text); }

double ReportGlyphs::advance(std::string_view utf8) const {
    double width = 0;
    for (const char c : utf8) {
        const auto code = static_cast<unsigned char>(c);
        // The first byte beyond ASCII drops the sum so far and measures the whole text again as
        // UTF-16.
        if (code >= 0x80) return advanceOf(fromUtf8(utf8));
        width += blocks_[0].load(std::memory_order_relaxed)->glyphs[code].advance;   // made at the start
    }
    return width;
}

QStringList ReportGlyphs::wrap(const QString& text, double width) const {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        double lineWidth = 0;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const double wordWidth = advance(word);
            const double blank = line.isEmpty() ? 0 : glyph(u' ').advance;
            // At width 100 with a blank of 5, words of 60 and 30 share a line at 95; a following
            // 40 would reach 140 and starts a new one.
            if (!line.isEmpty() && lineWidth + blank + wordWidth <= width) {
                line += QLatin1Char(' ') + word;
                lineWidth += blank + wordWidth;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            lineWidth = 0;
            // A word wider than the column is cut where it reaches the edge.
            for (const QChar c : word) {
                const double w = glyph(c.unicode()).advance;
                // A character wider than the column still gets a line of its own, with no empty
                // line before it.
                if (!line.isEmpty() && lineWidth + w > width) {
                    lines << line;
                    line.clear();
                    lineWidth = 0;
                }
                line += c;
                lineWidth += w;
            }
        }
        // Also reached with an empty paragraph, so the result has at least one line.
        lines << line;
    }
    return lines;
}

void ReportGlyphs::add(Batch& batch, const QString& text, QPointF origin) const { addText(batch, text, origin); }

char32_t ReportGlyphs::characterOf(quint32 glyph) const {
    // makeBlock may be adding to the map on another thread. A glyph in no block made so far gives
    // 0.
    const std::lock_guard lock(making_);
    const auto found = characters_.find(glyph);
    return found == characters_.end() ? char32_t{0} : found->second;
}

void ReportGlyphs::add(Batch& batch, std::string_view utf8, QPointF origin) const {
    if (core::utf8::isAscii(utf8)) addText(batch, utf8, origin);
    else addText(batch, fromUtf8(utf8), origin);
}

void ReportGlyphs::draw(QPainter& painter, Batch& batch) const {
    if (batch.indexes.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(batch.indexes);
    run.setPositions(batch.positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
    // Indexes and positions pair up by place, so both are emptied together.
    batch.indexes.clear();
    batch.positions.clear();
}

}  // namespace desktop
