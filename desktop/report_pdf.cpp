#include "desktop/report_pdf.h"

#include "desktop/pdf_stream.h"

#include <QTextLayout>
#include <QTextOption>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace desktop {
namespace {

constexpr int kCatalog = 1;
constexpr int kInformation = 3;
// Pages drawn by one task of the pool: enough that waking a thread costs little beside drawing
// them, few enough that the threads share a report of a few pages.
constexpr std::size_t kPagesPerTask = 4;

QByteArray number(double value) {
    std::string out;
    appendPdfNumber(out, value);
    out.pop_back();
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

// A text of the document's own (its title) as a PDF string: UTF-16 with its byte order mark.
QByteArray textString(const QString& text) {
    QByteArray out = "<FEFF";
    for (const QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

int poolThreads() { return std::max(1, QThreadPool::globalInstance()->maxThreadCount()); }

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

// A document not finished is dropped with the file being written, once no page is being drawn.
ReportPdf::~ReportPdf() {
    for (PendingTask& task : pending_)
        if (task.drawn.valid()) task.drawn.wait();
}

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

PdfFont& ReportPdf::pdfFontFor(const QRawFont& font, int& resource) {
    const QString key = font.familyName() + QLatin1Char('/') + font.styleName() + QLatin1Char('/') +
                        QString::number(static_cast<int>(font.weight()));
    auto found = fonts_.find(key);
    if (found == fonts_.end())
        found = fonts_.emplace(key, std::pair(std::make_unique<PdfFont>(font), static_cast<int>(fonts_.size()) + 1)).first;
    resource = found->second.second;
    return *found->second.first;
}

PdfPageFont ReportPdf::font(const void* owner, const QRawFont& font, std::function<char32_t(quint32)> characterOf) {
    int resource = 0;
    PdfFont& pdfFont = pdfFontFor(font, resource);
    auto [at, added] = sourceOf_.try_emplace(owner, static_cast<int>(sources_.size()));
    if (added) sources_.push_back({&pdfFont, std::move(characterOf)});
    return {&pdfFont, resource, at->second, font.pixelSize()};
}

const ReportPdf::LaidOutLine& ReportPdf::laidOut(const QFont& font, const QString& text) {
    std::pair<QFont, QString> key{font, text};
    const auto known = laidOut_.find(key);
    if (known != laidOut_.end()) return known->second;
    LaidOutLine& laid = laidOut_.emplace(std::move(key), LaidOutLine{}).first->second;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return laid;
    laid.valid = true;
    laid.width = line.naturalTextWidth();
    laid.height = line.height();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    laid.runs.reserve(static_cast<std::size_t>(runs.size()));   // kept in place: the sources point into them
    for (const QGlyphRun& glyphRun : runs) {
        LaidOutLine::Run& run = laid.runs.emplace_back();
        run.indexes = glyphRun.glyphIndexes();
        run.positions = glyphRun.positions();
        const QRawFont raw = glyphRun.rawFont();
        for (const QChar c : text) {
            const QList<quint32> glyph = raw.glyphIndexesForString(QString(c));
            if (glyph.size() == 1) run.characters.emplace(glyph.front(), c.unicode());
        }
        run.font = this->font(&run, raw, [&characters = run.characters](quint32 g) {
            const auto found = characters.find(g);
            return found == characters.end() ? char32_t{0} : found->second;
        });
    }
    return laid;
}

PdfPlacedText ReportPdf::placedText(const QFont& font, const QRectF& rect, Qt::Alignment alignment, const QString& text) {
    if (text.isEmpty()) return {};
    // The same texts come back page after page (the title, "Pagina 1 di 1" of a thousand short
    // reports): each is laid out once.
    const LaidOutLine& line = laidOut(font, text);
    if (!line.valid) return {};
    double x = rect.left();
    if (alignment & Qt::AlignHCenter) x += (rect.width() - line.width) / 2;
    else if (alignment & Qt::AlignRight) x += rect.width() - line.width;
    double y = rect.top();
    if (alignment & Qt::AlignVCenter) y += (rect.height() - line.height) / 2;
    else if (alignment & Qt::AlignBottom) y += rect.height() - line.height;
    PdfPlacedText placed;
    placed.at = QPointF(x, y);
    for (const LaidOutLine::Run& run : line.runs) placed.runs.push_back({run.font, &run.indexes, &run.positions});
    return placed;
}

void ReportPdf::addPage(QSizeF paperPoints, double margin, double unitsPerInch, std::function<void(PdfPageContent&)> draw) {
    PageToDraw page;
    page.contents = newObject();
    page.page = newObject();
    pages_.push_back(page.page);
    page.paper = paperPoints;
    page.margin = margin;
    page.unitsPerInch = unitsPerInch;
    page.draw = std::move(draw);
    gathering_.push_back(std::move(page));
    if (gathering_.size() >= kPagesPerTask) startTask();
}

void ReportPdf::startTask() {
    if (gathering_.empty()) return;
    auto drawn = std::make_shared<std::promise<std::vector<DrawnPage>>>();
    PendingTask task;
    task.pages = std::make_shared<const std::vector<PageToDraw>>(std::exchange(gathering_, {}));
    task.drawn = drawn->get_future();
    QThreadPool::globalInstance()->start([drawn, pages = task.pages]() mutable {
        // The drawers hold the reports they draw: let go before the pages are handed over, so
        // that the last of them goes on the thread that added them, once it writes the pages.
        try {
            std::vector<DrawnPage> done;
            done.reserve(pages->size());
            for (const PageToDraw& page : *pages) {
                PdfPageContent content(page.paper, page.margin, page.unitsPerInch);
                page.draw(content);
                const std::string data = content.finish();
                done.push_back({compressedStream(QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()))),
                                content.uses()});
            }
            pages.reset();
            drawn->set_value(std::move(done));
        } catch (...) {
            pages.reset();
            drawn->set_exception(std::current_exception());
        }
    });
    pending_.push_back(std::move(task));
    // A few tasks at most wait to be written, so that a long report never holds its pages whole.
    if (pending_.size() > static_cast<std::size_t>(2 * poolThreads())) writeFirstPending();
}

void ReportPdf::writeFirstPending() {
    PendingTask task = std::move(pending_.front());
    pending_.pop_front();
    const std::vector<DrawnPage> drawn = task.drawn.get();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const PageToDraw& page = (*task.pages)[i];
        QByteArray fonts;
        std::vector<const PdfFont*> listed;
        for (const PdfPageContent::SourceUse& use : drawn[i].uses) {
            PdfFont& font = *sources_[static_cast<std::size_t>(use.font.source)].font;
            const auto& characterOf = sources_[static_cast<std::size_t>(use.font.source)].characterOf;
            if (!font.placed()) {
                font.place(newObject());
                for (int n = 1; n < PdfFont::kObjects; ++n) newObject();
            }
            for (const quint32 glyph : use.glyphs)
                if (font.wantsCharacter(glyph)) font.use(glyph, characterOf(glyph));
            if (std::find(listed.begin(), listed.end(), &font) != listed.end()) continue;
            listed.push_back(&font);
            fonts += "/F" + QByteArray::number(use.font.resource) + ' ' + QByteArray::number(font.objectNumber()) + " 0 R ";
        }
        writeObject(page.contents, drawn[i].stream);
        writeObject(page.page, "<< /Type /Page /Parent " + QByteArray::number(pagesObject_) + " 0 R /MediaBox [0 0 " +
                                   number(page.paper.width()) + ' ' + number(page.paper.height()) +
                                   "] /Resources << /Font << " + fonts + ">> >> /Contents " +
                                   QByteArray::number(page.contents) + " 0 R >>");
    }
}

bool ReportPdf::finish() {
    startTask();
    while (!pending_.empty()) writeFirstPending();
    for (const auto& [key, font] : fonts_) {
        if (!font.first->placed()) continue;   // no page showed it
        font.first->writeObjects([this](int number, const QByteArray& content) { writeObject(number, content); });
    }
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
