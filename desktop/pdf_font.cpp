/*
 * Embeds a TrueType font in a PDF, cut down to the glyphs used. The constructor reads the font's
 * tables, place() fixes the object number and name, and writeObjects() emits five linked objects,
 * taking the font program from subsetProgram(). The glyphs recorded in used_ drive the widths, the
 * subset and the character map alike, so the objects are to be written after the last glyph was
 * recorded. Font tables are big-endian, hence the byte helpers.
 */
#include "desktop/pdf_font.h"

#include "desktop/pdf_stream.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace desktop {
namespace {

// Reading outside the table gives 0, so a missing or short table reads as zeros; u32 and s16 rely
// on this too.
quint32 u16(const QByteArray& table, qsizetype at) {
    if (at < 0 || at + 2 > table.size()) return 0;
    return (quint32(quint8(table[at])) << 8) | quint8(table[at + 1]);
}
quint32 u32(const QByteArray& table, qsizetype at) { return (u16(table, at) << 16) | u16(table, at + 2); }
int s16(const QByteArray& table, qsizetype at) { return static_cast<qint16>(u16(table, at)); }

void put16(QByteArray& out, quint32 v) {
    out += char(v >> 8);
    out += char(v);
}
void put32(QByteArray& out, quint32 v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}
// Overwrites in place, unlike put16, which appends: the two bytes must already exist.
void set16(QByteArray& table, qsizetype at, quint32 v) {
    table[at] = char(v >> 8);
    table[at + 1] = char(v);
}
void set32(QByteArray& table, qsizetype at, quint32 v) {
    set16(table, at, v >> 16);
    set16(table, at + 2, v & 0xFFFF);
}

// The sum of a table's big-endian words, as a font's directory keeps it.
quint32 tableSum(const QByteArray& table) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 word = 0;
        // A last word cut short is filled with zero bytes, and the sum wraps at 32 bits, as the
        // format's checksums do.
        for (int i = 0; i < 4; ++i) word = (word << 8) | (at + i < table.size() ? quint8(table[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// A number of glyph space (a thousandth of the text size) as the PDF writes it.
QByteArray units(double value) { return QByteArray::number(std::round(value * 1000) / 1000, 'g', 10); }

QByteArray hex4(quint32 v) { return QByteArray::number(v, 16).rightJustified(4, '0').toUpper(); }

}  // namespace

PdfFont::PdfFont(const QRawFont& font) : raw_(font) {
    head_ = raw_.fontTable("head");
    hhea_ = raw_.fontTable("hhea");
    hmtx_ = raw_.fontTable("hmtx");
    loca_ = raw_.fontTable("loca");
    glyf_ = raw_.fontTable("glyf");
    maxp_ = raw_.fontTable("maxp");
    // Fixed positions in the TrueType tables; from a missing table unitsPerEm_ becomes 0, which
    // valid() reports.
    unitsPerEm_ = static_cast<int>(u16(head_, 18));
    longOffsets_ = s16(head_, 50) != 0;
    glyphCount_ = static_cast<int>(u16(maxp_, 4));
    horizontalMetrics_ = static_cast<int>(u16(hhea_, 34));
}

void PdfFont::place(int objectNumber) {
    object_ = objectNumber;
    // A subset's name: six capitals of its own, then the font's name without blanks.
    QByteArray tag;
    // The object number in base 26, lowest digit first: 28 gives "CBAAAA". Fonts of different
    // object numbers thus get different tags.
    for (int n = objectNumber, i = 0; i < 6; ++i, n /= 26) tag += char('A' + n % 26);
    QString family = raw_.familyName();
    family.remove(QLatin1Char(' '));
    const QString style = raw_.styleName().remove(QLatin1Char(' '));
    name_ = tag + '+' + family.toLatin1() + (style.isEmpty() || style == QStringLiteral("Book") ? QByteArray() : '-' + style.toLatin1());
}

double PdfFont::advanceUnits(quint32 glyph) const {
    if (horizontalMetrics_ <= 0) return 0;
    // Glyphs past the last full record share its advance. With 3 records, glyph 7 reads record 2,
    // at byte 8: a record is four bytes, the advance first.
    const quint32 metric = std::min<quint32>(glyph, static_cast<quint32>(horizontalMetrics_ - 1));
    return u16(hmtx_, static_cast<qsizetype>(metric) * 4);
}

QByteArray PdfFont::subsetProgram() const {
    const auto offsetOf = [&](quint32 glyph) -> quint32 {
        // Short offsets are stored halved: an entry of 50 means byte 100.
        return longOffsets_ ? u32(loca_, glyph * 4) : 2 * u16(loca_, glyph * 2);
    };
    // The glyphs used, the undefined glyph, and the parts composite glyphs are made of.
    std::set<quint32> kept{0};
    std::vector<quint32> waiting;
    for (const auto& [glyph, character] : used_) waiting.push_back(glyph);
    while (!waiting.empty()) {
        const quint32 glyph = waiting.back();
        waiting.pop_back();
        // Inserting also marks the glyph as done, so parts shared by several glyphs, or referring
        // to each other in a circle, are not walked twice.
        if (glyph >= static_cast<quint32>(glyphCount_) || !kept.insert(glyph).second) continue;
        const quint32 start = offsetOf(glyph), end = offsetOf(glyph + 1);
        // An empty glyph has no outline to look into, and a contour count of zero or more marks a
        // simple one; a negative count marks a composite.
        if (end <= start || s16(glyf_, start) >= 0) continue;
        // The component records start after the ten bytes of contour count and bounding box.
        for (qsizetype at = start + 10;;) {
            const quint32 flags = u16(glyf_, at);
            waiting.push_back(u16(glyf_, at + 2));
            // A record's length depends on its flags: flags and glyph index, then arguments as
            // words or bytes, then one scale, two scales or a 2x2 matrix. With flags 0x0021 it is
            // 4 + 4 = 8 bytes, and another record follows.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008) at += 2;
            else if (flags & 0x0040) at += 4;
            else if (flags & 0x0080) at += 8;
            if (!(flags & 0x0020) || at >= end) break;
        }
    }
    // Every glyph keeps its index: those left out hold nothing.
    QByteArray glyf, loca;
    for (quint32 glyph = 0; glyph < static_cast<quint32>(glyphCount_); ++glyph) {
        // The offset is written before the glyph's data, so a glyph left out has the same start as
        // its successor and a length of zero. The closing entry after the loop gives the last
        // glyph its end.
        put32(loca, static_cast<quint32>(glyf.size()));
        if (!kept.count(glyph)) continue;
        const quint32 start = offsetOf(glyph), end = offsetOf(glyph + 1);
        if (end > start && end <= static_cast<quint32>(glyf_.size())) glyf.append(glyf_.constData() + start, end - start);
        while (glyf.size() % 4) glyf += '\0';
    }
    put32(loca, static_cast<quint32>(glyf.size()));
    QByteArray head = head_;
    // The field must be zero while the sums are taken, since its final value is derived from them.
    set32(head, 8, 0);     // the whole font's sum, set below
    // The new loca table is written with 32-bit offsets whatever the source font used.
    set16(head, 50, 1);    // long offsets

    struct Table {
        const char* tag;
        QByteArray data;
    };
    // Added in alphabetical order of their tags, as the directory must list them; the optional
    // tables go in when the font has them.
    std::vector<Table> tables;
    for (const char* tag : {"cvt ", "fpgm"})
        if (const QByteArray data = raw_.fontTable(tag); !data.isEmpty()) tables.push_back({tag, data});
    tables.push_back({"glyf", glyf});
    tables.push_back({"head", head});
    tables.push_back({"hhea", hhea_});
    tables.push_back({"hmtx", hmtx_});
    tables.push_back({"loca", loca});
    tables.push_back({"maxp", maxp_});
    if (const QByteArray prep = raw_.fontTable("prep"); !prep.isEmpty()) tables.push_back({"prep", prep});

    const auto count = static_cast<quint32>(tables.size());
    // The directory's search fields need the largest power of two not above the table count. Nine
    // tables give power 8 and log2 3, so the fields are 128, 3 and 16.
    quint32 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray font;
    put32(font, 0x00010000);
    put16(font, count);
    put16(font, power * 16);
    put16(font, log2);
    put16(font, count * 16 - power * 16);
    // Data begins after the 12-byte header and 16 bytes per entry: at 156 for nine tables.
    quint32 offset = 12 + 16 * count;
    qsizetype headAt = 0;
    for (const Table& table : tables) {
        font.append(table.tag, 4);
        put32(font, tableSum(table.data));
        put32(font, offset);
        put32(font, static_cast<quint32>(table.data.size()));
        // Must advance just as the padding in the next loop does: a table of 10 bytes is listed as
        // 10 but takes 12.
        offset += (static_cast<quint32>(table.data.size()) + 3) & ~3u;
    }
    for (const Table& table : tables) {
        if (qstrncmp(table.tag, "head", 4) == 0) headAt = font.size();
        font += table.data;
        while (font.size() % 4) font += '\0';
    }
    // With this difference stored in head, the words of the whole font add up to the format's
    // fixed constant.
    set32(font, headAt + 8, 0xB1B0AFBAu - tableSum(font));
    return font;
}

// place() must have run, as the objects name each other by number counted from object_, and
// unitsPerEm_ must not be zero. In order they are the composite font, its descendant, the
// descriptor, the font program and the map to Unicode.
void PdfFont::writeObjects(const std::function<void(int, const QByteArray&)>& write) const {
    // From font units to thousandths of the text size: at 2048 units to an em, an advance of 1024
    // becomes 500.
    const double scale = 1000.0 / unitsPerEm_;
    QByteArray widths = "[";
    for (auto at = used_.begin(); at != used_.end();) {
        // Glyphs one after another share an array.
        widths += QByteArray::number(at->first) + " [";
        // used_ is sorted by glyph, so a gap ends the run: glyphs 5, 6 and 9 give one array
        // starting at 5 with two widths and another at 9 with one.
        quint32 next = at->first;
        for (; at != used_.end() && at->first == next; ++at, ++next) widths += units(advanceUnits(at->first) * scale) + ' ';
        widths += "] ";
    }
    widths += ']';

    write(object_, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name_ + " /Encoding /Identity-H /DescendantFonts [" +
                       QByteArray::number(object_ + 1) + " 0 R] /ToUnicode " + QByteArray::number(object_ + 4) +
                       " 0 R >>");
    write(object_ + 1, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name_ +
                           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                           QByteArray::number(object_ + 2) + " 0 R /W " + widths + " /CIDToGIDMap /Identity >>");
    const QByteArray box = units(s16(head_, 36) * scale) + ' ' + units(s16(head_, 38) * scale) + ' ' +
                           units(s16(head_, 40) * scale) + ' ' + units(s16(head_, 42) * scale);
    write(object_ + 2, "<< /Type /FontDescriptor /FontName /" + name_ + " /Flags 32 /FontBBox [" + box +
                           "] /ItalicAngle 0 /Ascent " + units(s16(hhea_, 4) * scale) + " /Descent " +
                           units(s16(hhea_, 6) * scale) + " /CapHeight " + units(s16(hhea_, 4) * scale) +
                           " /StemV 80 /FontFile2 " + QByteArray::number(object_ + 3) + " 0 R >>");
    const QByteArray program = subsetProgram();
    // Length1 is the program's size before compression.
    write(object_ + 3, compressedStream(program, "/Length1 " + QByteArray::number(program.size())));

    QByteArray map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<quint32, char32_t>> known;
    for (const auto& [glyph, character] : used_)
        if (character != 0) known.emplace_back(glyph, character);
    // A CMap block may hold at most 100 entries: 250 characters make blocks of 100, 100 and 50.
    for (std::size_t from = 0; from < known.size(); from += 100) {
        const std::size_t to = std::min(known.size(), from + 100);
        map += QByteArray::number(static_cast<qulonglong>(to - from)) + " beginbfchar\n";
        for (std::size_t i = from; i < to; ++i) {
            const char32_t c = known[i].second;
            QByteArray unicode;
            if (c < 0x10000) {
                unicode = hex4(c);
            } else {
                // Beyond 16 bits the character is written as a UTF-16 surrogate pair: U+1F600
                // leaves 0xF600, giving D83D and DE00.
                const char32_t v = c - 0x10000;
                unicode = hex4(0xD800 + (v >> 10)) + hex4(0xDC00 + (v & 0x3FF));
            }
            map += '<' + hex4(known[i].first) + "> <" + unicode + ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
    write(object_ + 4, compressedStream(map));
}

}  // namespace desktop
