#include "platform/report/report_pages.h"

namespace report {

namespace {
constexpr double kPointsPerMm = 72.0 / 25.4;
}  // namespace

PageFrame a4Frame(Orientation orientation) {
    const double shortSide = 210 * kPointsPerMm;
    const double longSide = 297 * kPointsPerMm;
    const double margin = 15 * kPointsPerMm;
    return orientation == Orientation::Portrait ? PageFrame{shortSide, longSide, margin}
                                                : PageFrame{longSide, shortSide, margin};
}

std::vector<ReportPage> cutPages(const ReportContent& content, const std::vector<MeasuredSection>& measured,
                                 double bodyHeight) {
    std::vector<ReportPage> pages(1);
    double y = 0;
    std::size_t linesOnPage = 0;
    const auto newPage = [&] {
        pages.emplace_back();
        y = 0;
        linesOnPage = 0;
    };
    for (std::size_t s = 0; s < content.sections.size() && s < measured.size(); ++s) {
        const std::vector<ReportLine>& lines = content.sections[s].lines;
        const MeasuredSection& heights = measured[s];
        const auto height = [&](std::size_t i) { return i < heights.lines.size() ? heights.lines[i] : 0.0; };
        // A group heading needs room for the line it introduces as well.
        const auto needed = [&](std::size_t i) {
            const bool keepWithNext = lines[i].kind == LineKind::GroupHeading && i + 1 < lines.size();
            return height(i) + (keepWithNext ? height(i + 1) : 0.0);
        };
        const auto startSpan = [&](std::size_t first, std::optional<std::size_t> carried) {
            pages.back().spans.push_back({s, first, first, carried});
            y += heights.columnHeadings + (carried ? height(*carried) : 0.0);
        };

        if (linesOnPage > 0 && !lines.empty() &&
            (lines.front().newPage || y + heights.columnHeadings + needed(0) > bodyHeight))
            newPage();
        startSpan(0, std::nullopt);
        std::optional<std::size_t> currentHeading;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool isHeading = lines[i].kind == LineKind::GroupHeading;
            if (isHeading) currentHeading = i;
            if (lines[i].kind == LineKind::GrandTotal) currentHeading.reset();
            if (linesOnPage > 0 && (lines[i].newPage || y + needed(i) > bodyHeight)) {
                newPage();
                startSpan(i, isHeading ? std::nullopt : currentHeading);
            }
            y += height(i);
            pages.back().spans.back().end = i + 1;
            ++linesOnPage;
        }
    }
    return pages;
}

std::string pageNumberText(std::size_t page, std::size_t pageCount) {
    return "Pagina " + std::to_string(page) + " di " + std::to_string(pageCount);
}

}  // namespace report
