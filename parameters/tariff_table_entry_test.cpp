#include "parameters/tariff_table_entry.h"

#include "core/blanks.h"
#include "core/number_writers.h"

#include <gtest/gtest.h>

namespace {

using parameters::HourKind;
using parameters::TariffBoxTexts;
using parameters::TariffCaptions;

TariffCaptions fixedCaptions() {
    TariffCaptions captions;
    for (std::size_t i = 0; i < core::kTariffRows; ++i) captions[i] = core::kTariffRowSpecs[i].caption;
    return captions;
}

// Every box filled as a person would after first use; legacy rows left empty as the page is then.
TariffBoxTexts typedPage() {
    TariffBoxTexts boxes;
    for (std::size_t i = 0; i < core::kTariffRows; ++i) {
        if (core::kTariffRowSpecs[i].legacy) continue;
        boxes[i] = {std::to_string(10 + i) + ",5", std::to_string(20 + i), "1." + std::to_string(100 + i) + ",25"};
    }
    return boxes;
}

core::Currency cy(std::int64_t raw) { return core::Currency::fromRaw(raw); }

TEST(TariffTableEntryTest, FirstTableFromAnEmptyPageIsStoredWithLegacyRowsAtZero) {
    TariffBoxTexts boxes = typedPage();
    boxes[6][0] = "16,375";  // C4, Day: rounded to two decimals as the box shows it
    const auto entry = parameters::tableFromPage(fixedCaptions(), boxes, "");
    ASSERT_TRUE(entry.table) << "stopped at row " << entry.bad->row + 1;
    const core::EmployeeTariffTable& t = *entry.table;
    const std::string b(t.bytes.begin(), t.bytes.end());

    EXPECT_EQ(b.substr(0, 30), "B8" + std::string(28, ' '));
    EXPECT_EQ(t.get(t.rows[0].day), cy(105000));
    EXPECT_EQ(t.get(t.rows[0].fn), cy(200000));
    EXPECT_EQ(t.get(t.rows[0].nf), cy(11002500));   // "1.100,25"
    EXPECT_EQ(core::getCurrency(t.bytes, 314), cy(163800));
    EXPECT_EQ(b.substr(470, 15), "    G    B6    ");
    for (std::size_t legacy : {10u, 11u, 12u, 13u, 27u}) {
        EXPECT_EQ(t.get(t.rows[legacy].day), cy(0));
        EXPECT_EQ(t.get(t.rows[legacy].nf), cy(0));
    }
    EXPECT_EQ(core::getCurrency(t.bytes, 1063), cy(325000));  // A6 after its 15 + 10 characters
}

TEST(TariffTableEntryTest, MarkerWithoutBlanksInEveryRow) {
    const auto entry = parameters::tableFromPage(fixedCaptions(), typedPage(), "\\              ");
    ASSERT_TRUE(entry.table);
    for (const auto& row : core::EmployeeTariffTable::rows) EXPECT_EQ(core::trimTrailingBlanks(entry.table->get(row.marker)), "\\");
}

TEST(TariffTableEntryTest, FirstBoxThatIsNotAnAmountAsThePageShowsThemStopsTheWholeTable) {
    struct Box {
        std::size_t row;
        std::size_t kind;
        const char* text;
    };
    // Two bad boxes; the one reported is the first the person meets on the page, top to bottom
    // (D7, D6, D5, … A1, as the rows are shown) and left to right, whatever the table's order.
    const struct {
        Box first;
        Box later;
    } cases[] = {
        {{2, 0, ""}, {31, 2, ""}},       // D7, the top row, before A5
        {{23, 1, "12a"}, {15, 0, ""}},   // D6 before B3, which the table stores first
        {{6, 0, "x"}, {6, 2, "abc"}},    // C4: Day before Nf in one row
        {{21, 2, "1,2,3"}, {27, 0, "x"}}, // A1, the bottom shown row, before a hidden legacy box
        {{27, 0, "x"}, {27, 1, "y"}},    // a legacy box is read like the others when it holds text
    };
    for (const auto& c : cases) {
        TariffBoxTexts boxes = typedPage();
        boxes[c.later.row][c.later.kind] = c.later.text;
        boxes[c.first.row][c.first.kind] = c.first.text;
        const auto entry = parameters::tableFromPage(fixedCaptions(), boxes, "/");
        EXPECT_FALSE(entry.table) << c.first.row;
        ASSERT_TRUE(entry.bad);
        EXPECT_EQ(entry.bad->row, c.first.row) << c.first.row;
        EXPECT_EQ(entry.bad->kind, parameters::kHourKinds[c.first.kind]) << c.first.row;
    }
    EXPECT_EQ(parameters::badTariffMessage({2, HourKind::Day}, "D7"),
              "Importo non valido: compenso orario feriale diurno della categoria D7");
}

TEST(TariffTableEntryTest, ShownTableSavesBackUnchangedLegacyRowsIncluded) {
    core::EmployeeTariffTable stored;
    for (std::size_t i = 0; i < core::kTariffRows; ++i) {
        stored.set(stored.rows[i].caption, core::kTariffRowSpecs[i].caption);
        stored.set(stored.rows[i].day, cy(static_cast<std::int64_t>(i) * 12340000 + 5000));
        stored.set(stored.rows[i].fn, cy(0));
        stored.set(stored.rows[i].nf, cy(-32000));
    }
    stored.setMarker(core::TariffSetMarker::New);
    const TariffBoxTexts shown = parameters::pageFromTable(stored);
    EXPECT_EQ(shown[0][0], "0,50");
    EXPECT_EQ(shown[1][0], "1.234,50");
    EXPECT_EQ(shown[10][1], "0,00");
    EXPECT_EQ(shown[10][2], "-3,20");

    const auto again = parameters::tableFromPage(fixedCaptions(), shown, "/");
    ASSERT_TRUE(again.table);
    EXPECT_EQ(again.table->bytes, stored.bytes);
}

}  // namespace
