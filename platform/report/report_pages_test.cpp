#include "platform/report/report_pages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace report {
namespace {

ReportLine row() { return {LineKind::Row, {"x"}, false}; }
ReportLine heading(bool newPage = false) { return {LineKind::GroupHeading, {"Seggio"}, newPage}; }
ReportLine total(LineKind kind) { return {kind, {"Totale"}, false}; }

struct Span {
    std::size_t section, first, end;
    std::optional<std::size_t> carried;
    bool operator==(const Span&) const = default;
};

// Every page as its spans, for comparison.
// `together` marks the sections kept together (labelled lines).
std::vector<std::vector<Span>> cut(const std::vector<std::vector<ReportLine>>& sections, double lineHeight,
                                   double bodyHeight, std::vector<double> tall = {}, std::vector<bool> together = {}) {
    ReportContent content;
    std::vector<MeasuredSection> measured;
    for (const auto& lines : sections) {
        content.sections.push_back({{}, lines, 1});
        content.sections.back().keepTogether = content.sections.size() <= together.size() && together[content.sections.size() - 1];
        measured.push_back({10, std::vector<double>(lines.size(), lineHeight)});
    }
    for (std::size_t i = 0; i < tall.size(); ++i) measured[0].lines[i] = tall[i] > 0 ? tall[i] : lineHeight;
    std::vector<std::vector<Span>> pages;
    for (const ReportPage& page : cutPages(content, measured, bodyHeight)) {
        pages.emplace_back();
        for (const PageSpan& s : page.spans) pages.back().push_back({s.section, s.first, s.end, s.carriedHeading});
    }
    return pages;
}

TEST(ReportPages, RowsFillEachPageUnderTheColumnHeadingsAndAreNeverSplit) {
    // 10 for the column headings, then 4 rows of 10 fit in 55; the fifth would end at 60.
    const std::vector<ReportLine> rows(10, row());
    EXPECT_EQ(cut({rows}, 10, 55), (std::vector<std::vector<Span>>{
                                       {{0, 0, 4, {}}}, {{0, 4, 8, {}}}, {{0, 8, 10, {}}}}));
    // Exactly full is still on the page.
    EXPECT_EQ(cut({rows}, 10, 50).front(), (std::vector<Span>{{0, 0, 4, {}}}));
    // No rows: one page with the column headings.
    EXPECT_EQ(cut({{}}, 10, 50), (std::vector<std::vector<Span>>{{{0, 0, 0, {}}}}));
    // A row taller than the page gets a page of its own instead of looping or vanishing.
    EXPECT_EQ(cut({{row(), row(), row()}}, 10, 50, {0, 200}),
              (std::vector<std::vector<Span>>{{{0, 0, 1, {}}}, {{0, 1, 2, {}}}, {{0, 2, 3, {}}}}));
}

TEST(ReportPages, GroupsKeepTheirHeadingWithTheirRowsAndRepeatItOnTheNextPage) {
    // Heading of group 2 would be the last line of page 1: it moves over with its first row.
    const std::vector<ReportLine> lines{heading(), row(), row(), heading(), row(), row(), row(), total(LineKind::GroupTotal),
                                        total(LineKind::GrandTotal)};
    // Its totals would be alone on page 3: its last row goes with them.
    EXPECT_EQ(cut({lines}, 10, 50), (std::vector<std::vector<Span>>{
                                        {{0, 0, 3, {}}},
                                        {{0, 3, 6, {}}},
                                        {{0, 6, 9, std::size_t{3}}}}));   // group 2 goes on: its heading again
    // A group on pages of its own starts a page, but the first page is not left empty.
    const std::vector<ReportLine> paged{heading(true), row(), heading(true), row(), row()};
    EXPECT_EQ(cut({paged}, 10, 100),
              (std::vector<std::vector<Span>>{{{0, 0, 2, {}}}, {{0, 2, 5, {}}}}));
}

TEST(ReportPages, ATableThatFollowsStartsUnderItsOwnHeadingsOrOnTheNextPage) {
    EXPECT_EQ(cut({{row()}, {row(), row()}}, 10, 60),
              (std::vector<std::vector<Span>>{{{0, 0, 1, {}}, {1, 0, 2, {}}}}));
    // 10 + 10 used; the second table's headings and first row need 20 more: only 15 left.
    EXPECT_EQ(cut({{row()}, {row(), row()}}, 10, 35),
              (std::vector<std::vector<Span>>{{{0, 0, 1, {}}}, {{1, 0, 2, {}}}}));
}

TEST(ReportPages, TheBlockOfLabelledLinesMovesWholeToTheNextPageAndATotalKeepsItsLastRow) {
    // A list of 6 rows and its total, then the withholdings (3 lines) and the rates (4 lines), each
    // under a gap of 10. Page of 140: the list takes 10 + 70 = 80; the block needs 10+30+10+40 = 90.
    const std::vector<ReportLine> list{row(), row(), row(), row(), row(), row(), total(LineKind::GrandTotal)};
    const std::vector<ReportLine> withholdings(3, row());
    const std::vector<ReportLine> rates(4, row());
    EXPECT_EQ(cut({list, withholdings, rates}, 10, 140, {}, {false, true, true}),
              (std::vector<std::vector<Span>>{{{0, 0, 7, {}}}, {{1, 0, 3, {}}, {2, 0, 4, {}}}}));
    // Lines alone, without keeping together, would be cut after the fourth line of the block.
    EXPECT_EQ(cut({list, withholdings, rates}, 10, 140),
              (std::vector<std::vector<Span>>{{{0, 0, 7, {}}, {1, 0, 3, {}}, {2, 0, 1, {}}}, {{2, 1, 4, {}}}}));
    // Where the block fits it stays under the list.
    EXPECT_EQ(cut({list, withholdings, rates}, 10, 170, {}, {false, true, true}),
              (std::vector<std::vector<Span>>{{{0, 0, 7, {}}, {1, 0, 3, {}}, {2, 0, 4, {}}}}));
    // A block taller than any page is cut as lines are.
    EXPECT_EQ(cut({list, std::vector<ReportLine>(12, row())}, 10, 100, {}, {false, true}).size(), 3u);
    // The grand total does not start a page alone: the last row goes over with it.
    EXPECT_EQ(cut({list}, 10, 70), (std::vector<std::vector<Span>>{{{0, 0, 5, {}}}, {{0, 5, 7, {}}}}));
}

TEST(ReportPages, TheFooterAndThePaper) {
    EXPECT_EQ(pageNumberText(2, 3), "Pagina 2 di 3");
    const PageFrame portrait = a4Frame(Orientation::Portrait);
    const PageFrame landscape = a4Frame(Orientation::Landscape);
    EXPECT_NEAR(portrait.paperWidth, 595.3, 0.1);
    EXPECT_NEAR(portrait.paperHeight, 841.9, 0.1);
    EXPECT_EQ(landscape.paperWidth, portrait.paperHeight);
    EXPECT_EQ(landscape.paperHeight, portrait.paperWidth);
    // Wider than the unprintable edge of any office printer.
    EXPECT_GE(portrait.margin, 10 * 72 / 25.4);
}

}  // namespace
}  // namespace report
