#pragma once
// Text of a report set in one font without shaping: each character maps to its glyph and advance
// through a table filled once per font, so that measuring and drawing tens of thousands of cells
// costs a table look-up per character. Report texts are Latin (names, addresses, amounts), where a
// glyph per character is what shaping would give; kerning is left out, alike when measuring and
// when drawing, so what is measured is what is drawn.
//
// Once a text has been measured, adding it to a batch only reads the tables, so that pages can be
// gathered on several threads at once while the one that measures goes on (report_pdf.h).
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;

namespace desktop {

class ReportGlyphs {
public:
    explicit ReportGlyphs(const QFont& font);

    double ascent() const { return ascent_; }
    double lineSpacing() const { return lineSpacing_; }
    double advance(const QString& text) const;
    // The same for UTF-8 text, without making a QString of it where it is ASCII: the tens of
    // thousands of cells of a long report are measured and set straight from the report's texts.
    double advance(std::string_view utf8) const;
    // The text broken into lines that fit `width`: at blanks where it can, inside a word that is
    // wider than the width; "\n" always breaks.
    QStringList wrap(const QString& text, double width) const;
    // Texts gathered to be drawn at once: a page's lines in one run of glyphs rather than one
    // item per cell, which is what keeps a PDF of hundreds of pages quick to write.
    struct Batch {
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    // Adds one line of text with its baseline's left end at `origin`.
    void add(Batch& batch, const QString& text, QPointF origin) const;
    void add(Batch& batch, std::string_view utf8, QPointF origin) const;
    // Draws what the batch holds and empties it.
    void draw(QPainter& painter, Batch& batch) const;

    // The font the glyphs are of, and the character a glyph drawn from here shows.
    const QRawFont& rawFont() const { return raw_; }
    char32_t characterOf(quint32 glyph) const;

private:
    struct Glyph {
        quint32 index = 0;
        double advance = 0;
    };
    // The glyphs of 256 UTF-16 codes that share their high byte, made whole when the first of them
    // is met and never changed after: a report in Latin letters needs one or two of these, never a
    // table of every code.
    struct Block {
        std::array<Glyph, 256> glyphs{};
    };
    const Glyph& glyph(char16_t c) const {
        const Block* block = blocks_[c >> 8].load(std::memory_order_acquire);
        return (block ? *block : makeBlock(c >> 8)).glyphs[c & 0xFF];
    }
    const Block& makeBlock(unsigned high) const;
    // Over the UTF-16 codes of a QString or the bytes of ASCII text.
    template <class Text>
    double advanceOf(const Text& text) const;
    template <class Text>
    void addText(Batch& batch, const Text& text, QPointF origin) const;

    QRawFont raw_;
    double ascent_ = 0;
    double lineSpacing_ = 0;
    mutable std::array<std::atomic<const Block*>, 256> blocks_{};   // by the code's high byte
    mutable std::mutex making_;   // guards what follows, and the font while a block is made
    mutable std::vector<std::unique_ptr<Block>> made_;
    mutable std::unordered_map<quint32, char16_t> characters_;   // by glyph, the first code met
};

}  // namespace desktop
