#include "desktop/report_glyphs.h"

#include <QFontMetricsF>
#include <QPainter>

namespace desktop {

ReportGlyphs::ReportGlyphs(const QFont& font)
    : raw_(QRawFont::fromFont(font)), glyphs_(0x10000), known_(0x10000, false) {
    const QFontMetricsF metrics(font);
    ascent_ = metrics.ascent();
    lineSpacing_ = metrics.lineSpacing();
}

const ReportGlyphs::Glyph& ReportGlyphs::glyph(char16_t c) const {
    Glyph& g = glyphs_[c];
    if (!known_[c]) {
        known_[c] = true;
        const QChar ch(c);
        int count = 1;
        if (raw_.glyphIndexesForChars(&ch, 1, &g.index, &count) && count == 1) {
            QPointF advance;
            raw_.advancesForGlyphIndexes(&g.index, &advance, 1);
            g.advance = advance.x();
        }
    }
    return g;
}

double ReportGlyphs::advance(const QString& text) const {
    double width = 0;
    for (const QChar c : text) width += glyph(c.unicode()).advance;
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
                if (!line.isEmpty() && lineWidth + w > width) {
                    lines << line;
                    line.clear();
                    lineWidth = 0;
                }
                line += c;
                lineWidth += w;
            }
        }
        lines << line;
    }
    return lines;
}

void ReportGlyphs::add(Batch& batch, const QString& text, QPointF origin) const {
    double x = origin.x();
    for (const QChar c : text) {
        const Glyph& g = glyph(c.unicode());
        batch.indexes.push_back(g.index);
        batch.positions.push_back(QPointF(x, origin.y()));
        x += g.advance;
    }
}

void ReportGlyphs::draw(QPainter& painter, Batch& batch) const {
    if (batch.indexes.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(batch.indexes);
    run.setPositions(batch.positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
    batch.indexes.clear();
    batch.positions.clear();
}

}  // namespace desktop
