#pragma once
// A report's pages written straight into a PDF file, a page at a time: filled rectangles, rules,
// and text set in glyphs already placed (report_glyphs.h), or laid out here the way QPainter lays
// out a line of text. Qt's own PDF writer places every glyph with an operator of its own and
// compresses the pages at zlib's default level, which for a report of twenty thousand rows takes
// most of a second; here a run of glyphs that follow one another at their own advances is one
// string, so the pages are a fraction of the bytes to write and to compress, and each page is
// compressed on Qt's thread pool while the next ones are drawn. The fonts are embedded with the
// glyphs the document used (pdf_font.h).
#include "desktop/pdf_font.h"

#include <QColor>
#include <QSaveFile>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

class ReportPdf {
public:
    // Opens `file` for writing; the document is called `title`. The file is replaced only by a
    // document written whole (finish()): until then, and when anything cannot be written, what
    // stood there before stays, and nothing of the new one is left.
    ReportPdf(const QString& file, const QString& title);
    ~ReportPdf();
    ReportPdf(const ReportPdf&) = delete;
    ReportPdf& operator=(const ReportPdf&) = delete;

    bool isOpen() const { return ok_; }

    // A new page: the sheet in points, its printable area's top left corner `margin` points in
    // from the sheet's; what is drawn is in units of `unitsPerInch` from that corner, downwards.
    void beginPage(QSizeF paperPoints, double margin, double unitsPerInch);
    void fillRect(const QRectF& rect, const QColor& color);
    // Lines of one pen: their width in the page's units; their ends reach beyond by half of it.
    void strokeLines(const std::vector<QLineF>& lines, const QColor& color, double width);
    // Glyphs of `font` at `pixelSize` (the page's units), each at its baseline position.
    void glyphs(const QRawFont& font, const QList<quint32>& indexes, const QList<QPointF>& positions,
                const std::function<char32_t(quint32)>& characterOf);
    // One line of `text` in `font` inside `rect`, aligned as QPainter::drawText aligns it.
    void text(const QFont& font, const QRectF& rect, Qt::Alignment alignment, const QString& text);
    void endPage();

    // Writes what is left (the fonts, the list of pages, the index) and closes the file; false when
    // anything could not be written.
    bool finish();

private:
    // One line of text as QTextLayout sets it, its glyphs placed from its top left corner.
    struct LaidOutLine {
        struct Run {
            QRawFont font;
            QList<quint32> indexes;
            QList<QPointF> positions;
            std::map<quint32, char32_t> characters;   // the characters its glyphs show
        };
        bool valid = false;
        double width = 0, height = 0;
        std::vector<Run> runs;
    };
    const LaidOutLine& laidOut(const QFont& font, const QString& text);
    PdfFont& fontFor(const QRawFont& font);
    int newObject();
    void writeObject(int number, const QByteArray& content);
    void colour(const QColor& color, bool stroking);
    // Writes the oldest page ended, once its content is compressed.
    void writeFirstPending();

    // A page ended: its content being compressed, its dictionary ready.
    struct PendingPage {
        int contents = 0;
        int page = 0;
        std::future<QByteArray> stream;
        QByteArray dictionary;
    };

    QSaveFile file_;
    QString title_;
    bool ok_ = false;
    qint64 written_ = 0;
    std::vector<qint64> offsets_;   // by object number, from 1
    std::vector<int> pages_;        // page objects
    int pagesObject_ = 0;
    std::map<QString, std::unique_ptr<PdfFont>> fonts_;   // by family and style
    std::map<const PdfFont*, int> fontNames_;            // their resource names on the pages
    std::string content_;            // the page being drawn
    std::deque<PendingPage> pending_;   // pages ended and not yet written, oldest first
    std::vector<const PdfFont*> pageFonts_;
    std::map<std::pair<QFont, QString>, LaidOutLine> laidOut_;
    QSizeF paper_;
    double unitsPerInch_ = 72;
};

}  // namespace desktop
