#pragma once
// The preview window of a report run for the screen: the real pages, drawn as they come into view,
// with zoom, page by page, "Stampa" (print, choosing the printer) and "Salva PDF" (a PDF file chosen by
// the person). A dialog, so that Esc closes it and Enter presses the focused button.
#include <QDialog>

#include <filesystem>
#include <memory>

class QLabel;
class QPushButton;

namespace desktop {

class ReportPagePainter;
class ReportPreviewPages;

class ReportPreview : public QDialog {
public:
    ReportPreview(std::shared_ptr<const ReportPagePainter> pages, const QString& title, std::filesystem::path stampeDir);
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const;
    ReportPreviewPages& view() const { return *view_; }
    // Writes the pages as a PDF file; false when the file could not be written.
    bool saveAsPdf(const QString& file) const;

private:
    void print();
    void askAndSavePdf();
    void showPageNumber();

    std::shared_ptr<const ReportPagePainter> pages_;
    std::filesystem::path stampeDir_;
    ReportPreviewPages* view_ = nullptr;
    QLabel* pageNumber_ = nullptr;
};

}  // namespace desktop
