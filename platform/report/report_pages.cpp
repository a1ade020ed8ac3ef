/*
 * Turns measured line heights into pages. cutPages walks the sections in order, keeping the height
 * used and the number of lines on the current page, and opens a new page when the next line, or
 * what must stay with it, would pass the body height. Each stretch of lines is recorded as a span
 * on the last page. The sheet size and the footer text are worked out apart from that walk.
 */
#include "platform/report/report_pages.h"

namespace report {

namespace {
// An inch is 72 points or 25.4 mm, so 210 mm becomes about 595.3 points and 297 mm about 841.9.
constexpr double kPointsPerMm = 72.0 / 25.4;
}  // namespace

PageFrame a4Frame(Orientation orientation) {
    const double shortSide = 210 * kPointsPerMm;
    const double longSide = 297 * kPointsPerMm;
    const double margin = 15 * kPointsPerMm;
    return orientation == Orientation::Portrait ? PageFrame{shortSide, longSide, margin}
                                                : PageFrame{longSide, shortSide, margin};
}

namespace {

double sectionHeight(const MeasuredSection& section) {
    double height = section.columnHeadings;
    for (double line : section.lines) height += line;
    return height;
}

// The height of the block of sections kept together that starts at `first`; 0 when it is not kept together.
double blockHeight(const ReportContent& content, const std::vector<MeasuredSection>& measured, std::size_t first) {
    double height = 0;
    for (std::size_t s = first; s < content.sections.size() && s < measured.size() && content.sections[s].keepTogether; ++s)
        height += sectionHeight(measured[s]);
    return height;
}

bool isTotal(LineKind kind) { return kind == LineKind::GroupTotal || kind == LineKind::GrandTotal; }

}  // namespace

std::vector<ReportPage> cutPages(const ReportContent& content, const std::vector<MeasuredSection>& measured,
                                 double bodyHeight) {
    // Starting with one page keeps pages.back() valid throughout and gives a report without
    // sections its single page.
    std::vector<ReportPage> pages(1);
    double y = 0;
    // Counts lines, not headings. The breaks below require it to be above zero, so a line taller
    // than the body is placed on a fresh page instead of opening pages forever.
    std::size_t linesOnPage = 0;
    const auto newPage = [&] {
        pages.emplace_back();
        y = 0;
        linesOnPage = 0;
    };
    for (std::size_t s = 0; s < content.sections.size() && s < measured.size(); ++s) {
        const std::vector<ReportLine>& lines = content.sections[s].lines;
        const MeasuredSection& heights = measured[s];
        // A line without a measured height counts as 0 rather than reading past the end of the
        // vector.
        const auto height = [&](std::size_t i) { return i < heights.lines.size() ? heights.lines[i] : 0.0; };
        // A group heading needs room for the line it introduces as well, a row for the total that
        // closes it: neither stands alone at the top or the foot of a page.
        const auto needed = [&](std::size_t i) {
            const bool keepWithNext = i + 1 < lines.size() && (lines[i].kind == LineKind::GroupHeading ||
                                                               (lines[i].kind == LineKind::Row && isTotal(lines[i + 1].kind)));
            return height(i) + (keepWithNext ? height(i + 1) : 0.0);
        };
        const auto startSpan = [&](std::size_t first, std::optional<std::size_t> carried) {
            pages.back().spans.push_back({s, first, first, carried});
            y += heights.columnHeadings + (carried ? height(*carried) : 0.0);
        };

        // Only the first section of a kept-together run weighs the whole block; the sections after
        // it are then treated one by one.
        const bool blockStarts = content.sections[s].keepTogether && (s == 0 || !content.sections[s - 1].keepTogether);
        const double block = blockStarts ? blockHeight(content, measured, s) : 0.0;
        // With 80 used and a block of 90, a body of 140 sends the block to a new page, while a
        // body of 170 is filled exactly and keeps it.
        if (linesOnPage > 0 && block > 0 && block <= bodyHeight && y + block > bodyHeight) {
            newPage();
        } else if (linesOnPage > 0 && !lines.empty() &&
                   (lines.front().newPage || y + heights.columnHeadings + needed(0) > bodyHeight)) {
            // Breaking before the span is opened avoids column headings with no lines at the foot
            // of a page: 20 used, 10 of headings and a first row of 10 make 40, too much for a
            // body of 35.
            newPage();
        }
        startSpan(0, std::nullopt);
        std::optional<std::size_t> currentHeading;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool isHeading = lines[i].kind == LineKind::GroupHeading;
            if (isHeading) currentHeading = i;
            // The grand total belongs to no group, so a page that starts with it or after it
            // repeats no group heading.
            if (lines[i].kind == LineKind::GrandTotal) currentHeading.reset();
            if (linesOnPage > 0 && (lines[i].newPage || y + needed(i) > bodyHeight)) {
                newPage();
                // currentHeading already points at this line when it is a heading, so carrying it
                // would show the heading twice.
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
