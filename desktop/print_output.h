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
// map it again for the next page, which costs more than drawing the page. Once a document is
// drawn, the process keeps such memory for reuse (up to 64 MB), which the library's own
// adjustment would also come to; when the last document being drawn ends, what it left is handed
// back at once, so that the actions after a printout do not carry its memory. Giving the
// defaults back instead would make every large block of the later actions a fresh mapping.
class PageBuffersKept {
public:
    PageBuffersKept();
    ~PageBuffersKept();
    PageBuffersKept(const PageBuffersKept&) = delete;
    PageBuffersKept& operator=(const PageBuffersKept&) = delete;
};

// Hands the memory the process no longer uses back to the system ten seconds after the last call,
// between two of the person's actions: after a long report's pages are gone, so that they do not
// stay on the process's account, yet the printout opened right after finds it still there. Memory handed
// back costs a fault for each of its pages when it is used again, which for the rows of a long
// printout takes longer than building them.
void giveBackFreeMemorySoon();

// The default printer; with none configured, a new PDF file in `stampeDir` named after
// `documentName` and the time, never overwriting an earlier one.
PrintOutput defaultPrinterOrPdf(const std::filesystem::path& stampeDir, const QString& documentName);

// "Nessuna stampante predefinita: ..." telling where the PDF file is.
QString savedAsPdfMessage(const QString& pdfFile);

}  // namespace desktop
