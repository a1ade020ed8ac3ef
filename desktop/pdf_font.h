#pragma once
// A TrueType font embedded in a PDF with the glyphs a document used (report_pdf.h): a composite
// font addressed by glyph index, its widths, a map from glyphs back to the characters they show
// (so that the text can be searched and copied), and the font program cut down to those glyphs,
// every glyph keeping its index. Built from the font's own tables as Qt reads them.
#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace desktop {

class PdfFont {
public:
    explicit PdfFont(const QRawFont& font);

    // The font goes into the document once a page shows it: `objectNumber` is then the number of its
    // own object, and it takes the four after it too.
    void place(int objectNumber);
    bool placed() const { return object_ != 0; }
    int objectNumber() const { return object_; }
    static constexpr int kObjects = 5;
    bool valid() const { return unitsPerEm_ > 0 && !glyf_.isEmpty(); }

    // A glyph the document shows, with the character it stands for (0 when it is not known).
    void use(quint32 glyph, char32_t character) {
        auto [at, added] = used_.try_emplace(glyph, character);
        if (!added && at->second == 0) at->second = character;
        if (glyph >= withCharacter_.size()) withCharacter_.resize(glyph + 1, false);
        if (at->second != 0) withCharacter_[glyph] = true;
    }
    // Whether use() would still learn something of the glyph: it is not used yet, or its
    // character is not known. Asked for every glyph of a long report, it is a look-up in a table.
    bool wantsCharacter(quint32 glyph) const { return glyph >= withCharacter_.size() || !withCharacter_[glyph]; }
    // A glyph's advance in font units, and the units to an em: read on any thread.
    double advanceUnits(quint32 glyph) const;
    int unitsPerEm() const { return unitsPerEm_; }

    // Its objects, each handed to `write(number, dictionary and stream)` in turn.
    void writeObjects(const std::function<void(int, const QByteArray&)>& write) const;

private:
    QByteArray subsetProgram() const;

    QRawFont raw_;
    int object_ = 0;
    QByteArray name_;
    int unitsPerEm_ = 0;
    bool longOffsets_ = false;
    int glyphCount_ = 0;
    int horizontalMetrics_ = 0;
    QByteArray head_, hhea_, hmtx_, loca_, glyf_, maxp_;
    std::map<quint32, char32_t> used_;
    std::vector<bool> withCharacter_;   // by glyph: used, its character known
};

}  // namespace desktop
