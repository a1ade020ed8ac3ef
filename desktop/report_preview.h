#pragma once
// The preview window of a report run for the screen: Qt's print preview of the real pages, with
// zoom, page by page, "Stampa" (print, choosing the printer) and "Salva PDF" (a PDF file chosen by
// the person). A dialog, so that Esc closes it and Enter presses the focused button.
#include <QDialog>
#include <QPrinter>

#include <filesystem>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPushButton;

namespace desktop {

class ReportPagePainter;

class ReportPreview : public QDialog {
public:
    ReportPreview(std::shared_ptr<const ReportPagePainter> pages, const QString& title, std::filesystem::path stampeDir);
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const;
    QPrintPreviewWidget& view() const { return *view_; }
    // Writes the pages as a PDF file; false when the file could not be written.
    bool saveAsPdf(const QString& file) const;

private:
    void print();
    void askAndSavePdf();
    void showPageNumber();

    std::shared_ptr<const ReportPagePainter> pages_;
    std::filesystem::path stampeDir_;
    QPrinter previewPrinter_;
    QPrintPreviewWidget* view_ = nullptr;
    QLabel* pageNumber_ = nullptr;
};

}  // namespace desktop
