#include "desktop/report_pdf.h"

#include "desktop/pdf_stream.h"

#include <QTextLayout>
#include <QTextOption>
#include <QThreadPool>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <utility>

namespace desktop {
namespace {

constexpr int kCatalog = 1;
constexpr int kInformation = 3;

// A number of the page's content: a hundredth is far finer than any unit it is drawn in.
void appendNumber(std::string& out, double value) {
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
    const long long hundredths = std::llround(value * 100);
    const long long whole = hundredths / 100;
    const long long part = std::llabs(hundredths % 100);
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

QByteArray number(double value) {
    std::string out;
    appendNumber(out, value);
    out.pop_back();
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

// A text of the document's own (its title) as a PDF string: UTF-16 with its byte order mark.
QByteArray textString(const QString& text) {
    QByteArray out = "<FEFF";
    for (const QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

}  // namespace

ReportPdf::ReportPdf(const QString& file, const QString& title) : file_(file), title_(title) {
    // Where no file can be made beside it (a folder one may write the file in but add none to),
    // the file is written in place, as before.
    file_.setDirectWriteFallback(true);
    ok_ = file_.open(QIODevice::WriteOnly);
    offsets_.assign(4, 0);   // nothing, the catalog, the list of pages, the document's information
    pagesObject_ = 2;
    if (!ok_) return;
    const QByteArray head = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    ok_ = file_.write(head) == head.size();
    written_ = head.size();
}

// A document not finished is dropped with the file being written; a page still being compressed
// holds nothing of this writer, and what it makes is dropped too.
ReportPdf::~ReportPdf() = default;

int ReportPdf::newObject() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void ReportPdf::writeObject(int number, const QByteArray& content) {
    if (!ok_) return;
    offsets_[static_cast<std::size_t>(number)] = written_;
    QByteArray object = QByteArray::number(number) + " 0 obj\n";
    object += content;
    object += "\nendobj\n";
    ok_ = file_.write(object) == object.size();
    written_ += object.size();
}

PdfFont& ReportPdf::fontFor(const QRawFont& font) {
    const QString key = font.familyName() + QLatin1Char('/') + font.styleName() + QLatin1Char('/') +
                        QString::number(static_cast<int>(font.weight()));
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        const int first = newObject();
        for (int i = 1; i < PdfFont::kObjects; ++i) newObject();
        found = fonts_.emplace(key, std::make_unique<PdfFont>(font, first)).first;
        fontNames_[found->second.get()] = static_cast<int>(fontNames_.size()) + 1;
    }
    return *found->second;
}

void ReportPdf::beginPage(QSizeF paperPoints, double margin, double unitsPerInch) {
    paper_ = paperPoints;
    unitsPerInch_ = unitsPerInch;
    pageFonts_.clear();
    content_.clear();
    content_.reserve(64 * 1024);
    const double scale = 72 / unitsPerInch;
    // The page's units from the printable area's top left corner, downwards.
    content_ += "q ";
    appendNumber(content_, scale);
    content_ += "0 0 ";
    appendNumber(content_, -scale);
    appendNumber(content_, margin);
    appendNumber(content_, paperPoints.height() - margin);
    content_ += "cm\n";
}

void ReportPdf::colour(const QColor& color, bool stroking) {
    appendNumber(content_, color.redF());
    appendNumber(content_, color.greenF());
    appendNumber(content_, color.blueF());
    content_ += stroking ? "RG\n" : "rg\n";
}

void ReportPdf::fillRect(const QRectF& rect, const QColor& color) {
    colour(color, false);
    appendNumber(content_, rect.x());
    appendNumber(content_, rect.y());
    appendNumber(content_, rect.width());
    appendNumber(content_, rect.height());
    content_ += "re f\n";
}

void ReportPdf::strokeLines(const std::vector<QLineF>& lines, const QColor& color, double width) {
    if (lines.empty()) return;
    colour(color, true);
    appendNumber(content_, width);
    // Square ends, as a pen's by default.
    content_ += "w 2 J\n";
    for (const QLineF& line : lines) {
        appendNumber(content_, line.x1());
        appendNumber(content_, line.y1());
        content_ += "m ";
        appendNumber(content_, line.x2());
        appendNumber(content_, line.y2());
        content_ += "l\n";
    }
    content_ += "S\n";
}

void ReportPdf::glyphs(const QRawFont& font, const QList<quint32>& indexes, const QList<QPointF>& positions,
                       const std::function<char32_t(quint32)>& characterOf) {
    if (indexes.isEmpty()) return;
    PdfFont& pdfFont = fontFor(font);
    if (std::find(pageFonts_.begin(), pageFonts_.end(), &pdfFont) == pageFonts_.end()) pageFonts_.push_back(&pdfFont);
    const double size = font.pixelSize();
    const double unitsToPage = size / pdfFont.unitsPerEm();
    content_ += "0 g\nBT /F";
    content_ += std::to_string(fontNames_[&pdfFont]);
    content_ += ' ';
    appendNumber(content_, size);
    content_ += "Tf\n";
    bool open = false;
    QPointF start, expected;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const quint32 glyph = indexes[i];
        const QPointF at = positions[i];
        if (pdfFont.wantsCharacter(glyph)) pdfFont.use(glyph, characterOf(glyph));
        // A glyph where the one before it ends goes on in the same string; within half a unit is
        // where it ends, as the glyphs were placed on whole units.
        if (!open || at.y() != expected.y() || std::abs(at.x() - expected.x()) > 0.5) {
            if (open) content_ += ") Tj\n";
            if (i == 0) {
                content_ += "1 0 0 -1 ";
                appendNumber(content_, at.x());
                appendNumber(content_, at.y());
                content_ += "Tm (";
            } else {
                appendNumber(content_, at.x() - start.x());
                appendNumber(content_, start.y() - at.y());
                content_ += "Td (";
            }
            start = at;
            open = true;
        }
        for (const char byte : {char(glyph >> 8), char(glyph & 0xFF)}) {
            switch (byte) {
            case '(': case ')': case '\\': content_ += '\\'; content_ += byte; break;
            case '\r': content_ += "\\r"; break;
            case '\n': content_ += "\\n"; break;
            default: content_ += byte;
            }
        }
        expected = QPointF(at.x() + pdfFont.advanceUnits(glyph) * unitsToPage, at.y());
    }
    content_ += ") Tj\nET\n";
}

const ReportPdf::LaidOutLine& ReportPdf::laidOut(const QFont& font, const QString& text) {
    std::pair<QFont, QString> key{font, text};
    const auto known = laidOut_.find(key);
    if (known != laidOut_.end()) return known->second;
    LaidOutLine laid;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        laid.valid = true;
        laid.width = line.naturalTextWidth();
        laid.height = line.height();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            LaidOutLine::Run glyphs{run.rawFont(), run.glyphIndexes(), run.positions(), {}};
            for (const QChar c : text) {
                const QList<quint32> glyph = glyphs.font.glyphIndexesForString(QString(c));
                if (glyph.size() == 1) glyphs.characters.emplace(glyph.front(), c.unicode());
            }
            laid.runs.push_back(std::move(glyphs));
        }
    }
    return laidOut_.emplace(std::move(key), std::move(laid)).first->second;
}

void ReportPdf::text(const QFont& font, const QRectF& rect, Qt::Alignment alignment, const QString& text) {
    if (text.isEmpty()) return;
    // The same texts come back page after page (the title, "Pagina 1 di 1" of a thousand short
    // reports): each is laid out once.
    const LaidOutLine& line = laidOut(font, text);
    if (!line.valid) return;
    double x = rect.left();
    if (alignment & Qt::AlignHCenter) x += (rect.width() - line.width) / 2;
    else if (alignment & Qt::AlignRight) x += rect.width() - line.width;
    double y = rect.top();
    if (alignment & Qt::AlignVCenter) y += (rect.height() - line.height) / 2;
    else if (alignment & Qt::AlignBottom) y += rect.height() - line.height;
    for (const LaidOutLine::Run& run : line.runs) {
        QList<QPointF> positions = run.positions;
        for (QPointF& p : positions) p += QPointF(x, y);
        glyphs(run.font, run.indexes, positions, [&](quint32 g) {
            const auto found = run.characters.find(g);
            return found == run.characters.end() ? char32_t{0} : found->second;
        });
    }
}

void ReportPdf::endPage() {
    content_ += "Q\n";
    PendingPage pending;
    pending.contents = newObject();
    QByteArray fonts;
    for (const PdfFont* font : pageFonts_)
        fonts += "/F" + QByteArray::number(fontNames_[font]) + ' ' + QByteArray::number(font->objectNumber()) + " 0 R ";
    pending.page = newObject();
    pending.dictionary = "<< /Type /Page /Parent " + QByteArray::number(pagesObject_) + " 0 R /MediaBox [0 0 " +
                         number(paper_.width()) + ' ' + number(paper_.height()) + "] /Resources << /Font << " + fonts +
                         ">> >> /Contents " + QByteArray::number(pending.contents) + " 0 R >>";
    pages_.push_back(pending.page);
    // The page's content is compressed on the pool while the next pages are drawn; the pages go
    // into the file in their own order, a few at most waiting.
    auto compressed = std::make_shared<std::promise<QByteArray>>();
    pending.stream = compressed->get_future();
    QThreadPool::globalInstance()->start([compressed, content = std::exchange(content_, std::string())] {
        compressed->set_value(compressedStream(QByteArray::fromRawData(content.data(), static_cast<qsizetype>(content.size()))));
    });
    pending_.push_back(std::move(pending));
    if (pending_.size() > static_cast<std::size_t>(2 * std::max(1, QThreadPool::globalInstance()->maxThreadCount())))
        writeFirstPending();
}

void ReportPdf::writeFirstPending() {
    PendingPage page = std::move(pending_.front());
    pending_.pop_front();
    writeObject(page.contents, page.stream.get());
    writeObject(page.page, page.dictionary);
}

bool ReportPdf::finish() {
    while (!pending_.empty()) writeFirstPending();
    for (const auto& [key, font] : fonts_) font->writeObjects([this](int number, const QByteArray& content) {
        writeObject(number, content);
    });
    QByteArray kids;
    for (const int page : pages_) kids += QByteArray::number(page) + " 0 R ";
    writeObject(pagesObject_, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                  QByteArray::number(static_cast<qulonglong>(pages_.size())) + " >>");
    writeObject(kCatalog, "<< /Type /Catalog /Pages " + QByteArray::number(pagesObject_) + " 0 R >>");
    writeObject(kInformation, "<< /Title " + textString(title_) + " /Producer (Borvantide) >>");
    if (!ok_) return false;   // the file being written is dropped with this writer
    QByteArray index = "xref\n0 " + QByteArray::number(static_cast<qulonglong>(offsets_.size())) + "\n0000000000 65535 f \n";
    for (std::size_t n = 1; n < offsets_.size(); ++n) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets_[n]));
        index += entry;
    }
    index += "trailer\n<< /Size " + QByteArray::number(static_cast<qulonglong>(offsets_.size())) + " /Root " +
             QByteArray::number(kCatalog) + " 0 R /Info " + QByteArray::number(kInformation) + " 0 R >>\nstartxref\n" +
             QByteArray::number(written_) + "\n%%EOF\n";
    ok_ = file_.write(index) == index.size();
    if (!ok_) return false;
    ok_ = file_.commit();
    return ok_;
}

}  // namespace desktop
