#pragma once
// The pages of the preview: sheets one under the other on a grey ground, as a print preview shows
// them. The layout is done once by ReportPagePainter; a page is drawn only when it comes into view,
// so that a report of a thousand pages shows its first page at once and holds no picture of the
// pages nobody looks at.
#include <QAbstractScrollArea>

#include <functional>
#include <memory>

namespace desktop {

class ReportPagePainter;

class ReportPreviewPages : public QAbstractScrollArea {
public:
    explicit ReportPreviewPages(std::shared_ptr<const ReportPagePainter> pages, QWidget* parent = nullptr);

    int pageCount() const;
    // The page that fills most of the view, from 1.
    int currentPage() const;
    // Scrolls page `page` (from 1, kept within the pages) to the top of the view.
    void setCurrentPage(int page);

    void zoomIn();
    void zoomOut();
    // The page's width fills the view, also as the window is resized.
    void fitToWidth();
    // A whole page fits in the view, also as the window is resized.
    void fitInView();
    double pixelsPerPoint() const { return scale_; }

    // Runs `changed` whenever the current page may have changed (scrolling, zoom, resize).
    void onViewChanged(std::function<void()> changed) { changed_ = std::move(changed); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit { None, Width, WholePage };

    // Where page `page` (from 0) lies in the stack, in pixels at the present zoom.
    QRectF pageRect(int page) const;
    double pageStride() const;
    double border() const;   // the room around each sheet, in pixels
    void setScale(double scale, Fit fit);
    void applyFit();
    void updateScrollBars();
    void paintSheet(QPainter& painter, const QRectF& sheet, int page) const;

    std::shared_ptr<const ReportPagePainter> pages_;
    QSizeF paper_;        // points
    double scale_ = 1;    // pixels per point
    Fit fit_ = Fit::Width;
    std::function<void()> changed_;
};

}  // namespace desktop
