#pragma once
// The pages of a report: which lines go on which page. The desktop measures every line once (the
// height it takes with its texts wrapped in their columns) and draws each page as cut here, so
// that the preview, the paper and the PDF share one layout. Lengths are in points (1/72 inch).
#include "platform/report/report_content.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace report {

// An A4 sheet and the margins every printer keeps, so that what is laid out is what prints.
struct PageFrame {
    double paperWidth = 0;
    double paperHeight = 0;
    double margin = 0;
    double printableWidth() const { return paperWidth - 2 * margin; }
    double printableHeight() const { return paperHeight - 2 * margin; }
};
PageFrame a4Frame(Orientation orientation);

struct MeasuredSection {
    double columnHeadings = 0;     // the column headings, with the space above them
    std::vector<double> lines;     // one height per line of the section
};

// A run of one section's lines on one page, under the section's column headings.
struct PageSpan {
    std::size_t section = 0;
    std::size_t first = 0;
    std::size_t end = 0;                          // one past the last line
    std::optional<std::size_t> carriedHeading;    // the group heading repeated on top, the group going on
};

struct ReportPage {
    std::vector<PageSpan> spans;
};

// Cuts the lines into pages of `bodyHeight` (what the page heading and the footer leave). Every
// page of a section starts with its column headings; a line is never split; a group heading stays
// with the line after it, a total with the line before it; a line marked newPage starts a page; a
// page that starts in the middle of a group repeats the group's heading. Sections kept together
// that follow one another are one block, moved whole to the next page when the rest of the page
// cannot hold it (cut as any lines when no page can). A line taller than a page gets a page of its
// own. There is always at least one page.
std::vector<ReportPage> cutPages(const ReportContent& content, const std::vector<MeasuredSection>& measured,
                                 double bodyHeight);

// The footer: "Pagina 2 di 3".
std::string pageNumberText(std::size_t page, std::size_t pageCount);

}  // namespace report
