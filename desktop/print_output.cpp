#include "desktop/print_output.h"

#include "desktop/qt_values.h"

#include <QDateTime>
#include <QPrinter>
#include <QPrinterInfo>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace desktop {

namespace {

// A document name as a file name: letters, digits and a few marks; anything else becomes "_".
QString fileStem(const QString& documentName) {
    QString stem;
    for (const QChar c : documentName) stem += (c.isLetterOrNumber() || c == u'-' || c == u'.') ? c : QChar(u'_');
    stem = stem.left(60);
    return stem.isEmpty() ? QStringLiteral("stampa") : stem;
}

}  // namespace

std::unique_ptr<QPrinter> pdfPrinter(const QString& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(file);
    return printer;
}

namespace {

int documentsBeingDrawn = 0;   // the GUI thread's only: every document is drawn there

#if defined(__GLIBC__)
// The C library's own starting values of the two settings a document changes. It has no call that
// reads them back, and none that turns on again the adjustment it makes of them by itself once a
// program has set them: these are the nearest to what the process had before.
constexpr int kLibraryMmapThreshold = 128 * 1024;
constexpr int kLibraryTrimThreshold = 128 * 1024;
#endif

}  // namespace

PageBuffersKept::PageBuffersKept() {
    if (documentsBeingDrawn++ > 0) return;
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);   // a 10 MB buffer comes from the heap, not a fresh mapping
    mallopt(M_TRIM_THRESHOLD, 64 << 20);   // and stays there once given back
#endif
}

PageBuffersKept::~PageBuffersKept() {
    if (--documentsBeingDrawn > 0) return;
#if defined(__GLIBC__)
    malloc_trim(0);
    mallopt(M_MMAP_THRESHOLD, kLibraryMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kLibraryTrimThreshold);
#endif
}

void giveBackFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

PrintOutput defaultPrinterOrPdf(const std::filesystem::path& stampeDir, const QString& documentName) {
    PrintOutput output;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        output.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        output.printer->setDocName(documentName);
        return output;
    }
    const QString base = toQString((stampeDir / "").string()) + fileStem(documentName) + QLatin1Char(' ') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString file = base + QStringLiteral(".pdf");
    for (int n = 2; std::filesystem::exists(std::filesystem::path(toUtf8(file))); ++n)
        file = base + QStringLiteral(" (%1).pdf").arg(n);
    output.pdfFile = file;
    output.printer = pdfPrinter(file);
    output.printer->setDocName(documentName);
    return output;
}

QString savedAsPdfMessage(const QString& pdfFile) {
    return QStringLiteral("Nessuna stampante predefinita: la stampa \u00e8 stata salvata nel file\n%1").arg(pdfFile);
}

}  // namespace desktop
