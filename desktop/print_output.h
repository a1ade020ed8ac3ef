#pragma once
// Where printed matter goes: the default printer, or, on a machine without one, a PDF file in
// Stampe so that nothing printed is lost. The caller tells the person where the file went.
#include <QString>

#include <filesystem>
#include <memory>

#include <QPrinter>

namespace desktop {

struct PrintOutput {
    std::unique_ptr<QPrinter> printer;
    QString pdfFile;   // set when the output is a PDF file instead of a printer
};

// A printer writing a PDF file.
std::unique_ptr<QPrinter> pdfPrinter(const QString& file);

// Qt's PDF writer, which also feeds the printers, takes and gives back two buffers of 10 MB for
// every page it writes. The C library's defaults hand such memory back to the system at once and
// map it again for the next page, which costs more than drawing the page. While a document is
// drawn through that writer, the process keeps such memory for reuse (up to 64 MB); when the last
// such document ends, what it left is handed back at once and the library's settings are put back,
// so that the actions after a printout neither carry its memory nor keep its settings.
class PageBuffersKept {
public:
    PageBuffersKept();
    ~PageBuffersKept();
    PageBuffersKept(const PageBuffersKept&) = delete;
    PageBuffersKept& operator=(const PageBuffersKept&) = delete;
};

// Hands the memory the process no longer uses back to the system now: at the end of an action
// that freed much of it (a long report's preview closed), so that the program does not go on
// holding it while idle.
void giveBackFreeMemory();

// The default printer; with none configured, a new PDF file in `stampeDir` named after
// `documentName` and the time, never overwriting an earlier one.
PrintOutput defaultPrinterOrPdf(const std::filesystem::path& stampeDir, const QString& documentName);

// "Nessuna stampante predefinita: ..." telling where the PDF file is.
QString savedAsPdfMessage(const QString& pdfFile);

}  // namespace desktop
