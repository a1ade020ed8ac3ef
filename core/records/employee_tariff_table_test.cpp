/*
 * Checks the packed tariff table against fixed offsets and bytes, since its row positions are
 * computed from a list of widths. One test compares the computed positions, another the bytes of a
 * filled table. The rest cover how the marker is read and written, and which rows count as legacy.
 */
#include "core/records/employee_tariff_table.h"

#include <gtest/gtest.h>

namespace {

using core::EmployeeTariffTable;

// Each row starts where the widths before it end, so one wrong width would shift every later row.
// Row 1 takes 15 + 15 + 24 = 54 bytes, which is where row 2 starts; row 4 takes 10 + 10 + 24 = 44,
// from 162 to 206.
TEST(EmployeeTariffTableTest, RowsSitWhereStoredTablesHaveThem) {
    // Row start and Day tariff offset of each of the 32 rows; Fn and Nf follow 8 and 16 bytes on.
    const std::array<std::pair<std::size_t, std::size_t>, 32> golden{{
        {0, 30}, {54, 84}, {108, 138}, {162, 182}, {206, 226}, {250, 270}, {294, 314}, {338, 358},
        {382, 402}, {426, 446}, {470, 500}, {524, 554}, {578, 608}, {632, 662}, {686, 706}, {730, 750},
        {774, 794}, {818, 838}, {862, 882}, {906, 926}, {950, 970}, {994, 1014}, {1038, 1063}, {1087, 1107},
        {1131, 1151}, {1175, 1195}, {1219, 1239}, {1263, 1288}, {1312, 1332}, {1356, 1376}, {1400, 1420},
        {1444, 1464},
    }};
    for (std::size_t i = 0; i < golden.size(); ++i) {
        const auto& row = EmployeeTariffTable::rows[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(row.caption.offset, golden[i].first);
        EXPECT_EQ(row.day.offset, golden[i].second);
        EXPECT_EQ(row.fn.offset, golden[i].second + 8);
        EXPECT_EQ(row.nf.offset, golden[i].second + 16);
    }
    // Rows 23 and 28: a 15-character caption and a 10-character marker.
    EXPECT_EQ(EmployeeTariffTable::rows[22].marker.offset, 1053u);
    EXPECT_EQ(EmployeeTariffTable::rows[22].marker.width, 10u);
    EXPECT_EQ(EmployeeTariffTable::rows[27].caption.width, 15u);
}

// A table as the page saves it: fixed captions, one marker in every row, the tariffs.
TEST(EmployeeTariffTableTest, SavedTableGoldenBytes) {
    EmployeeTariffTable t;
    for (std::size_t i = 0; i < core::kTariffRows; ++i)
        t.set(t.rows[i].caption, core::kTariffRowSpecs[i].caption);
    t.setMarker(core::TariffSetMarker::New);
    // Index 6 is row 7, which starts at 294; its caption and marker take 10 bytes each, so its
    // tariffs start at 314.
    const auto& c4 = t.rows[6];
    t.set(c4.day, core::Currency::fromRaw(125000));   // 12,50
    t.set(c4.fn, core::Currency::fromRaw(141300));    // 14,13
    t.set(c4.nf, core::Currency::fromRaw(163000));    // 16,30

    const std::string b(t.bytes.begin(), t.bytes.end());
    EXPECT_EQ(b.substr(0, 30), "B8" + std::string(13, ' ') + "/" + std::string(14, ' '));
    EXPECT_EQ(b.substr(294, 20), "C4" + std::string(8, ' ') + "/" + std::string(9, ' '));
    // The explicit length of 24 is needed because the literal contains zero bytes, where a plain C
    // string would end.
    EXPECT_EQ(b.substr(314, 24), std::string("\x48\xE8\x01\0\0\0\0\0\xF4\x27\x02\0\0\0\0\0\xB8\x7C\x02\0\0\0\0\0", 24));
    EXPECT_EQ(b.substr(470, 15), "    G    B6    ");
    // Caption and marker of row 28 together: 15 + 10 characters.
    EXPECT_EQ(b.substr(1263, 25), "    G    B7    /         ");
    // The last row: 1444 + 20 + 24 = 1488, the size of the table.
    EXPECT_EQ(b.substr(1444, 20), "A5        /         ");
    EXPECT_EQ(t.marker(), core::TariffSetMarker::New);
}

TEST(EmployeeTariffTableTest, RowOnesMarkerStandsForTheTable) {
    EmployeeTariffTable t;
    t.setMarker("\\");
    EXPECT_EQ(t.marker(), core::TariffSetMarker::Old);
    // Only row 1 is blanked; the other 31 rows still hold the backslash, yet the table now reads
    // as None.
    t.set(t.rows[0].marker, " ");
    EXPECT_EQ(t.marker(), core::TariffSetMarker::None);
    t.set(t.rows[0].marker, "/");
    EXPECT_EQ(t.marker(), core::TariffSetMarker::New);

    // Blanks on either side are dropped, then the whole remaining text must match: a doubled slash
    // is None, not New.
    const struct { const char* stored; core::TariffSetMarker marker; } cases[] = {
        {"/              ", core::TariffSetMarker::New}, {" \\ ", core::TariffSetMarker::Old},
        {"", core::TariffSetMarker::None}, {"//", core::TariffSetMarker::None},
        {"x", core::TariffSetMarker::None},
    };
    for (const auto& c : cases) EXPECT_EQ(core::tariffSetMarkerFrom(c.stored), c.marker) << c.stored;
    EXPECT_EQ(core::tariffSetMarkerText(core::TariffSetMarker::Old), "\\");
    EXPECT_EQ(core::tariffSetMarkerText(core::TariffSetMarker::None), "");
}

TEST(EmployeeTariffTableTest, FiveLegacyRowsAmongTheCategories) {
    // Collects row numbers counted from 1, one more than the index. The five found leave 32 - 5 =
    // 27 rows, the number in kShownTariffRows.
    std::vector<std::size_t> legacyRows;
    for (std::size_t i = 0; i < core::kTariffRows; ++i)
        if (core::kTariffRowSpecs[i].legacy) legacyRows.push_back(i + 1);
    EXPECT_EQ(legacyRows, (std::vector<std::size_t>{11, 12, 13, 14, 28}));
}

}  // namespace
