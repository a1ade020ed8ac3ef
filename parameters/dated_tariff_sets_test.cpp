/*
 * Checks date parsing on its own, then the saving and loading of dated blocks against a real
 * "PmDipc.dat" under a test root. The fixture saves a table whose day tariffs differ by row and
 * reads the raw file back itself, without readDatedRecords, so sizes and bytes are judged apart
 * from the parameters code. storeDatedSet returns a message on failure, so an empty result is the
 * success asserted.
 */
#include "parameters/dated_tariff_sets.h"
#include "core/save_journal.h"

#include "core/paths.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using core::DatedTariffRecord;
using parameters::effectiveDate;

// Day and month may have one or two digits and blanks around the date are dropped, but the year
// needs four digits and the separator must be "/". 2008 is a leap year and 2009 is not, which
// decides the two 29 February cases.
TEST(DatedTariffSetsTest, EffectiveDateIsDayMonthAndFourDigitYear) {
    const struct {
        const char* typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"1/4/2008", "01/04/2008"},
        {"01/01/2009", "01/01/2009"},
        {" 29/2/2008 ", "29/02/2008"},
        {"29/2/2009", std::nullopt},  // no such day
        {"31/4/2008", std::nullopt},
        {"Decorrenza nuove tariffe", std::nullopt},
        {"", std::nullopt},
        {"1/4/08", std::nullopt},
        {"01-04-2008", std::nullopt},
        {"1 4 2008", std::nullopt},
        {"001/4/2008", std::nullopt},
        {"1/4/20080", std::nullopt},
        {"1/4/2008/", std::nullopt},
        {"+1/4/2008", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(effectiveDate(c.typed), c.stored) << '"' << c.typed << '"';
}

class DatedTariffFileTest : public ::testing::Test {
protected:
    // The root member is built before this body runs. The folder has to be made here, because
    // storeDatedSet does not create it, as the last test shows.
    DatedTariffFileTest() { std::filesystem::create_directories(core::paramsDir()); }

    // Row i gets the raw amount day + i, so a value tells which row it came from: tableAt(100000)
    // puts 100009 in row 9.
    static core::EmployeeTariffTable tableAt(std::int64_t day) {
        core::EmployeeTariffTable t;
        for (std::size_t i = 0; i < core::kTariffRows; ++i) {
            const core::TariffRow& row = core::EmployeeTariffTable::rows[i];
            t.set(row.caption, core::kTariffRowSpecs[i].caption);
            t.set(row.day, core::Currency::fromRaw(day + static_cast<std::int64_t>(i)));
        }
        return t;
    }
    std::string fileBytes() const {
        std::ifstream in(core::paramsDir() / "PmDipc.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<DatedTariffRecord> records() const {
        const std::string bytes = fileBytes();
        // The division drops a tail shorter than one record.
        std::vector<DatedTariffRecord> out(bytes.size() / DatedTariffRecord::kSize);
        for (std::size_t i = 0; i < out.size(); ++i)
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * DatedTariffRecord::kSize), DatedTariffRecord::kSize,
                        out[i].bytes.begin());
        return out;
    }

    core::testing::TestRoot root;
};

TEST_F(DatedTariffFileTest, BlockCutByTheEndOfTheFileLoadsZerosPastTheEnd) {
    ASSERT_FALSE(parameters::storeDatedSet(tableAt(100000), "01/04/2008", "Tariffe"));
    std::vector<DatedTariffRecord> cut = records();
    cut.resize(10);
    const auto set = parameters::findDatedSet(cut, "01/04/2008");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->tariffs.get(core::EmployeeTariffTable::rows[9].day), core::Currency::fromRaw(100009));
    EXPECT_EQ(set->tariffs.get(core::EmployeeTariffTable::rows[10].day), core::Currency{});
    // Saved again, the block is made whole in place.
    std::filesystem::resize_file(core::paramsDir() / "PmDipc.dat", 10 * DatedTariffRecord::kSize);
    ASSERT_FALSE(parameters::storeDatedSet(tableAt(300000), "01/04/2008", "Tariffe"));
    // 32 records of 49 bytes. Appending a second block after the ten records left would give 490 +
    // 1568 = 2058.
    EXPECT_EQ(fileBytes().size(), 1568u);
}

TEST_F(DatedTariffFileTest, SaveThatCannotBeFinishedLeavesTheFileAsItWas) {
    ASSERT_FALSE(parameters::storeDatedSet(tableAt(100000), "01/04/2008", "Tariffe"));
    const std::string before = fileBytes();
    // The save cannot be written: a folder stands where it keeps what undoes it.
    core::testing::blockSaves();
    // A new date would append a block, so unchanged bytes show that nothing was added.
    const auto failure = parameters::storeDatedSet(tableAt(200000), "01/01/2009", "Tariffe");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text.rfind("Impossibile salvare il file Params/PmDipc.dat (", 0), 0u) << failure->text;
    EXPECT_EQ(failure->title, "Tariffe");
    EXPECT_EQ(fileBytes(), before);

    // Without the parameter folder nothing is made.
    std::filesystem::remove_all(core::paramsDir());
    EXPECT_TRUE(parameters::storeDatedSet(tableAt(200000), "01/01/2009", "Tariffe"));
    EXPECT_FALSE(std::filesystem::exists(core::paramsDir()));
}

}  // namespace
