/*
 * Shows the pages as one tall column of which the scroll bars choose the visible part. No position
 * is stored: each sheet's place is worked out from the scale, the paper and the bars' values
 * whenever it is needed, so painting, finding the current page and scrolling agree. Changes of
 * zoom go through setScale, which sets the scale, then the bars' ranges, then the scroll value,
 * and finally repaints and tells the listener. A fit mode is remembered and applied again on a
 * resize until a zoom by hand ends it.
 */
#include "desktop/report_preview_pages.h"

#include "desktop/report_page_painter.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Zooming in multiplies by this and zooming out divides by it, so one of each returns to the same
// scale unless a limit was met.
constexpr double kZoomStep = 1.1;
// An A4 sheet, 595 points wide, is about 60 pixels wide at this limit and 4760 at the upper one.
constexpr double kMinScale = 0.1;      // pixels per point
constexpr double kMaxScale = 8;

}  // namespace

// The paper is read through the member, since the parameter is empty once moved from; this needs
// pages_ declared before paper_. The fit done here uses whatever size the viewport has so far, and
// resizeEvent corrects it.
ReportPreviewPages::ReportPreviewPages(std::shared_ptr<const ReportPagePainter> pages, QWidget* parent)
    : QAbstractScrollArea(parent), pages_(std::move(pages)), paper_(pages_->paperPoints()) {
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the ground itself, so a fill by Qt beforehand would be wasted.
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    applyFit();
}

int ReportPreviewPages::pageCount() const { return pages_->pageCount(); }

// Taken from the longer side, so portrait and landscape get the same room: for A4, 842 / 25 =
// 33.68 points, times the scale.
double ReportPreviewPages::border() const { return std::max(paper_.width(), paper_.height()) / 25 * scale_; }

// From one sheet's top to the next one's: the sheet and a border above and below it. A4 portrait
// at scale 1 gives 842 + 67.36 = 909.36 pixels.
double ReportPreviewPages::pageStride() const { return paper_.height() * scale_ + 2 * border(); }

// A stack wider than the view follows the horizontal bar, a narrower one is centred. With A4
// portrait at scale 1 and no scrolling, page 1, the second sheet, has its top at 33.68 + 909.36 =
// 943.04.
QRectF ReportPreviewPages::pageRect(int page) const {
    const double width = paper_.width() * scale_;
    const double contentWidth = width + 2 * border();
    const double left = contentWidth > viewport()->width() ? border() - horizontalScrollBar()->value()
                                                           : (viewport()->width() - width) / 2;
    const double top = border() + page * pageStride() - verticalScrollBar()->value();
    return {left, top, width, paper_.height() * scale_};
}

int ReportPreviewPages::currentPage() const {
    if (pageCount() == 0) return 0;
    const double viewHeight = viewport()->height();
    // The pages in view are few: start at the first one the top of the view reaches.
    int best = std::clamp(static_cast<int>(verticalScrollBar()->value() / pageStride()), 0, pageCount() - 1);
    // A view whose top lies in the border below a sheet gives that sheet a negative height; it
    // stays the choice only until a later sheet shows more.
    double bestShown = -1;
    for (int page = best; page < pageCount(); ++page) {
        const QRectF sheet = pageRect(page);
        if (sheet.top() >= viewHeight) break;
        const double shown = std::min(sheet.bottom(), viewHeight) - std::max(sheet.top(), 0.0);
        // The half pixel keeps rounding from deciding between sheets shown equally, so the first
        // of them wins. With A4 at scale 1, a view 600 high scrolled by 500 shows 375.68 of the
        // first sheet and 156.96 of the second: the first is current.
        if (shown > bestShown + 0.5) {
            bestShown = shown;
            best = page;
        }
    }
    return best + 1;
}

void ReportPreviewPages::setCurrentPage(int page) {
    if (pageCount() == 0) return;
    page = std::clamp(page, 1, pageCount());
    // The sheet's top just under the top of the view.
    verticalScrollBar()->setValue(static_cast<int>(std::lround((page - 1) * pageStride() + border())) - 10);
    // Told here as well, because a scroll value that does not change triggers no scrollContentsBy.
    // When it does change the listener runs twice, so it must bear repetition.
    if (changed_) changed_();
}

// Fit::None ends the fitting, so a later resize leaves the chosen scale alone.
void ReportPreviewPages::zoomIn() { setScale(scale_ * kZoomStep, Fit::None); }

void ReportPreviewPages::zoomOut() { setScale(scale_ / kZoomStep, Fit::None); }

void ReportPreviewPages::fitToWidth() {
    fit_ = Fit::Width;
    applyFit();
}

void ReportPreviewPages::fitInView() {
    fit_ = Fit::WholePage;
    applyFit();
}

// For A4 portrait the width with its room is 595 + 67.36 = 662.36 points, so a viewport 796 wide
// gives a scale of about 1.2; if it is 800 high, a whole page takes the smaller 800 / 909.36,
// about 0.88. A viewport without size counts as one pixel.
void ReportPreviewPages::applyFit() {
    // The sheet with the room around it fills the view.
    const double room = 2 * std::max(paper_.width(), paper_.height()) / 25;
    double scale = std::max(1, viewport()->width()) / (paper_.width() + room);
    if (fit_ == Fit::WholePage) scale = std::min(scale, std::max(1, viewport()->height()) / (paper_.height() + room));
    if (fit_ != Fit::None) setScale(scale, fit_);
}

void ReportPreviewPages::setScale(double scale, Fit fit) {
    // Zooming keeps the page in view where it was.
    const int page = currentPage();
    const double within = page > 0 ? (verticalScrollBar()->value() - (page - 1) * pageStride()) / pageStride() : 0;
    scale_ = std::clamp(scale, kMinScale, kMaxScale);
    fit_ = fit;
    // The ranges come before the value: a bar cuts a value to its range, and the old range could
    // be too short for the enlarged stack.
    updateScrollBars();
    if (page > 0) verticalScrollBar()->setValue(static_cast<int>(std::lround((page - 1 + within) * pageStride())));
    viewport()->update();
    if (changed_) changed_();
}

// Rounding the content up keeps its last pixel reachable, and content smaller than the view gives
// a range of 0. A bar that appears or goes can change the viewport's size, which comes back
// through resizeEvent.
void ReportPreviewPages::updateScrollBars() {
    const double contentHeight = pageCount() * pageStride();
    const double contentWidth = paper_.width() * scale_ + 2 * border();
    const QSize view = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(contentHeight)) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(contentWidth)) - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
}

void ReportPreviewPages::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (fit_ != Fit::None) applyFit();
    else updateScrollBars();
}

// The distances are not needed: pageRect reads the bars' new values, so a repaint puts everything
// in its new place.
void ReportPreviewPages::scrollContentsBy(int, int) {
    viewport()->update();
    if (changed_) changed_();
}

void ReportPreviewPages::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(Qt::gray));
    if (pageCount() == 0) return;
    // The first sheet whose stretch of the stack reaches the view; starting here keeps painting as
    // quick on the last page of a long report as on the first.
    const int first = std::clamp(static_cast<int>(verticalScrollBar()->value() / pageStride()), 0, pageCount() - 1);
    for (int page = first; page < pageCount(); ++page) {
        const QRectF sheet = pageRect(page);
        if (sheet.top() > event->rect().bottom()) break;
        // The border is wider than the shadow, so a sheet is skipped only when its shadow is out
        // of the exposed part too.
        if (sheet.bottom() + border() < event->rect().top()) continue;
        paintSheet(painter, sheet, page);
    }
}

void ReportPreviewPages::paintSheet(QPainter& painter, const QRectF& sheet, int page) const {
    // A shadow fading out to the right of the sheet and under it, the corner rounded.
    const double shadow = sheet.width() / 100;
    const QRectF right(sheet.right(), sheet.top() + shadow, shadow, sheet.height() - shadow);
    QLinearGradient rightShade(right.topLeft(), right.topRight());
    rightShade.setColorAt(0, QColor(0, 0, 0, 255));
    rightShade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(right, rightShade);
    const QRectF below(sheet.left() + shadow, sheet.bottom(), sheet.width() - shadow, shadow);
    QLinearGradient belowShade(below.topLeft(), below.bottomLeft());
    belowShade.setColorAt(0, QColor(0, 0, 0, 255));
    belowShade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(below, belowShade);
    const QRectF corner(sheet.bottomRight(), QSizeF(shadow, shadow));
    // Centred on the sheet's corner, where it is black like the inner edges of both strips, so the
    // three shades meet without a seam.
    QRadialGradient cornerShade(corner.topLeft(), shadow, corner.topLeft());
    cornerShade.setColorAt(0, QColor(0, 0, 0, 255));
    cornerShade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(corner, cornerShade);

    painter.fillRect(sheet, Qt::white);
    // Clip, hints and shift hold for this sheet only; without the restore the next sheet would be
    // painted inside this one's clip.
    painter.save();
    painter.setClipRect(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double margin = pages_->marginPoints() * scale_;
    // The page is drawn from the corner of its printable area, so the origin moves in by the
    // margin, turned from points into pixels.
    painter.translate(sheet.topLeft() + QPointF(margin, margin));
    pages_->drawPage(painter, page, scale_);
    painter.restore();
}

}  // namespace desktop
