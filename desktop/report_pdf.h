#pragma once
// A report's pages written straight into a PDF file. Qt's own PDF writer places every glyph with an
// operator of its own and compresses the pages at zlib's default level, which for a report of twenty
// thousand rows takes most of a second; here a run of glyphs that follow one another at their own
// advances is one string, so the pages are a fraction of the bytes to write and to compress.
//
// Each page is drawn and compressed on Qt's thread pool, a few pages to a task, while the thread
// that adds them goes on to the next ones; the pages go into the file in the order they were added.
// The fonts are embedded with the glyphs the document used (pdf_font.h).
#include "desktop/pdf_font.h"
#include "desktop/pdf_page_content.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QSaveFile>
#include <QSizeF>
#include <QString>

#include <deque>
#include <functional>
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
    // Waits for the pages still being drawn, which read the fonts and texts kept here.
    ~ReportPdf();
    ReportPdf(const ReportPdf&) = delete;
    ReportPdf& operator=(const ReportPdf&) = delete;

    bool isOpen() const { return ok_; }

    // A source of glyphs of `font`, known by `owner` (a table of glyphs that lives as long as the
    // document): what pages draw its glyphs with. `characterOf` tells the character a glyph of it
    // shows, asked on this thread only.
    PdfPageFont font(const void* owner, const QRawFont& font, std::function<char32_t(quint32)> characterOf);
    // One line of `text` in `font` inside `rect`, aligned as QPainter::drawText aligns it: laid out
    // here, once for each font and text, and drawn by any page. Nothing for a text that shows nothing.
    PdfPlacedText placedText(const QFont& font, const QRectF& rect, Qt::Alignment alignment, const QString& text);

    // A new page: the sheet in points, its printable area's top left corner `margin` points in from
    // the sheet's, in units of `unitsPerInch` from that corner, downwards. `draw` draws it, on a
    // thread of the pool, with fonts and texts from here; what it needs of its caller it holds.
    void addPage(QSizeF paperPoints, double margin, double unitsPerInch, std::function<void(PdfPageContent&)> draw);

    // Writes what is left (the pages still drawn, the fonts, the list of pages, the index) and closes
    // the file; false when anything could not be written.
    bool finish();

private:
    // One line of text as QTextLayout sets it, its glyphs placed from its top left corner.
    struct LaidOutLine {
        struct Run {
            PdfPageFont font;
            QList<quint32> indexes;
            QList<QPointF> positions;
            std::map<quint32, char32_t> characters;   // the characters its glyphs show
        };
        bool valid = false;
        double width = 0, height = 0;
        std::vector<Run> runs;
    };
    // Where a font's glyphs come from, and the character each one shows.
    struct Source {
        PdfFont* font = nullptr;
        std::function<char32_t(quint32)> characterOf;
    };
    // A page added: its objects, how big its sheet is, and what draws it.
    struct PageToDraw {
        int contents = 0;
        int page = 0;
        QSizeF paper;
        double margin = 0, unitsPerInch = 72;
        std::function<void(PdfPageContent&)> draw;
    };
    // A page drawn: its content compressed, and the glyphs it showed.
    struct DrawnPage {
        QByteArray stream;
        std::vector<PdfPageContent::SourceUse> uses;
    };
    // Pages drawn by one task of the pool, in the order they were added.
    struct PendingTask {
        std::shared_ptr<const std::vector<PageToDraw>> pages;
        std::future<std::vector<DrawnPage>> drawn;
    };

    const LaidOutLine& laidOut(const QFont& font, const QString& text);
    PdfFont& pdfFontFor(const QRawFont& font, int& resource);
    int newObject();
    void writeObject(int number, const QByteArray& content);
    // Hands the pages gathered so far to the pool.
    void startTask();
    // Writes the pages of the oldest task, once they are drawn.
    void writeFirstPending();

    QSaveFile file_;
    QString title_;
    bool ok_ = false;
    qint64 written_ = 0;
    std::vector<qint64> offsets_;   // by object number, from 1
    std::vector<int> pages_;        // page objects
    int pagesObject_ = 0;
    std::map<QString, std::pair<std::unique_ptr<PdfFont>, int>> fonts_;   // by family and style, with its name
    std::vector<Source> sources_;
    std::map<const void*, int> sourceOf_;   // by owner
    std::map<std::pair<QFont, QString>, LaidOutLine> laidOut_;
    std::vector<PageToDraw> gathering_;   // pages added and not yet handed to the pool
    std::deque<PendingTask> pending_;     // tasks handed to the pool and not yet written, oldest first
};

}  // namespace desktop
