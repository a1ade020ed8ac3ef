/*
 * Gives each box a text that tells its table row and kind, then checks that the rows come out in
 * shown order with those texts unchanged.
 */
#include "parameters/tariff_print_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(TariffPrintRowsTest, TwentySevenCategoriesAsTheBoxesShowThem) {
    parameters::TariffCaptions captions;
    parameters::TariffBoxTexts boxes;
    for (std::size_t i = 0; i < core::kTariffRows; ++i) {
        captions[i] = core::kTariffRowSpecs[i].caption;
        // Rows are numbered from 1 in the texts: index 2 gets d3, f3 and n3.
        boxes[i] = {'d' + std::to_string(i + 1), 'f' + std::to_string(i + 1), 'n' + std::to_string(i + 1)};
    }
    boxes[2][1] = "";          // an empty box prints as empty text
    boxes[6][0] = "12,5 typed";  // not an amount: printed as it stands

    const auto rows = parameters::tariffPrintRows(captions, boxes);
    ASSERT_EQ(rows.size(), 27u);
    EXPECT_EQ(rows[0].Categoria, "D7");
    EXPECT_EQ(rows[0].Diurno, "d3");
    EXPECT_EQ(rows[0].FestNo, "");
    EXPECT_EQ(rows[0].NottFe, "n3");
    // C4 is index 6 in the table but tenth in the shown order, after D7 to D1, C6 and C5.
    EXPECT_EQ(rows[9].Categoria, "C4");
    EXPECT_EQ(rows[9].Diurno, "12,5 typed");
    EXPECT_EQ(rows[13].Categoria, "B8");
    EXPECT_EQ(rows[13].Diurno, "d1");
    EXPECT_EQ(rows[21].Categoria, "A6");
    EXPECT_EQ(rows[21].NottFe, "n23");
    EXPECT_EQ(rows[26].Categoria, "A1");
    for (const auto& row : rows) {
        EXPECT_EQ(row.Exqualifica, "-");
        // Legacy captions such as "    G    B6" hold a G, which no shown category does.
        EXPECT_EQ(row.Categoria.find('G'), std::string::npos) << "legacy row printed";
    }
}

}  // namespace
