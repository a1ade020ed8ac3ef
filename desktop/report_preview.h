#pragma once
// The preview window of a report run for the screen: the document as it will print, with
// "Stampa" (print, choosing the printer) and "Salva PDF" (a PDF file chosen by the person).
#include <QWidget>

#include <filesystem>
#include <memory>

class QTextDocument;

namespace desktop {

class ReportPreview : public QWidget {
public:
    ReportPreview(std::unique_ptr<QTextDocument> document, const QString& title, std::filesystem::path stampeDir);
    ~ReportPreview() override;

    const QTextDocument& document() const { return *document_; }
    // Writes the document as a PDF file; false when the file could not be written.
    bool saveAsPdf(const QString& file) const;

private:
    void print();
    void askAndSavePdf();

    std::unique_ptr<QTextDocument> document_;
    std::filesystem::path stampeDir_;
};

}  // namespace desktop
