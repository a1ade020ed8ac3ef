#include "core/part_record_fields.h"

#include "core/incomplete_files.h"
#include "core/numbered_file.h"
#include "core/part_record_set_aside.h"
#include "core/records/contribution_rates.h"
#include "core/records/employee_tariff_table.h"
#include "core/records/statement_record.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PartRecordFieldsTest : public core::testing::RootTest {
protected:
    PartRecordFieldsTest() { core::clearIncompleteFiles(); }
    ~PartRecordFieldsTest() override { core::clearIncompleteFiles(); }

    template <class Record>
    core::RecordFile stored(const std::string& name, const Record& record, std::size_t length) {
        root_.put("Params/" + name, std::string(reinterpret_cast<const char*>(record.bytes.data()), length));
        return core::RecordFile::open(root_ / "Params", name, Record::kSize);
    }
};

// A file of one record cut at any length keeps, for the form that edits it, the fields its part
// holds whole, as stored; a field cut through is missing like the ones after it, never read from
// the bytes that are there, and the tell names what is missing, each name once. Every other reader
// gets no record at all: nothing, all zeros, with the same tell, and so does the first-record read.
TEST_F(PartRecordFieldsTest, APartKeepsTheFieldsItHoldsWholeAndNamesTheRest) {
    using Rates = core::ContributionRates;
    Rates rates;
    rates.set(Rates::ContrPrev, core::Currency::fromRaw(238000));
    rates.set(Rates::IrapEnte, core::Currency::fromRaw(85000));
    rates.set(Rates::ContrDip, core::Currency::fromRaw(88000));
    rates.set(Rates::foncred, core::Currency::fromRaw(3550));
    const struct {
        std::size_t length;
        core::HeldRecord::State state;
        std::size_t held;
        std::vector<std::string> missing;
        std::string told;
    } cases[] = {
        {32, core::HeldRecord::State::Whole, 32, {}, "Il file Params/Conprev.dat è incompleto"},
        {31, core::HeldRecord::State::Part, 24, {"foncred"},
         "Il file Params/Conprev.dat è incompleto: mancano foncred"},
        {17, core::HeldRecord::State::Part, 16, {"ContrDip", "foncred"},
         "Il file Params/Conprev.dat è incompleto: mancano ContrDip, foncred"},
        {16, core::HeldRecord::State::Part, 16, {"ContrDip", "foncred"},
         "Il file Params/Conprev.dat è incompleto: mancano ContrDip, foncred"},
        {15, core::HeldRecord::State::Part, 8, {"IrapEnte", "ContrDip", "foncred"},
         "Il file Params/Conprev.dat è incompleto: mancano IrapEnte, ContrDip, foncred"},
        // Nothing whole: told as any incomplete file.
        {1, core::HeldRecord::State::Part, 0, {"ContrPrev", "IrapEnte", "ContrDip", "foncred"},
         "Il file Params/Conprev.dat è incompleto"},
        {0, core::HeldRecord::State::None, 0, {}, "Il file Params/Conprev.dat è incompleto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        core::clearIncompleteFiles();
        core::RecordFile file = stored("Conprev.dat", rates, c.length);
        Rates read;
        read.bytes.fill(0xEE);
        const core::HeldRecord held = core::readHeldRecordToEdit(file, read);
        EXPECT_EQ(held.state, c.state);
        EXPECT_EQ(held.held, c.held);
        EXPECT_EQ(held.missing, c.missing);
        for (std::size_t i = 0; i < Rates::kSize; ++i)
            EXPECT_EQ(read.bytes[i], i < c.held ? rates.bytes[i] : 0) << "byte " << i;
        for (const core::FieldName& field : Rates::fieldNames)
            EXPECT_EQ(held.holds(field), core::endOf(field) <= c.held) << field.name;
        EXPECT_EQ(core::incompleteFileMessage(file.path(), "T").text, c.told);
        // The same read, as a save reading record 1 back gets it.
        read.bytes.fill(0xEE);
        EXPECT_EQ(core::readOneRecord(file, read), c.state == core::HeldRecord::State::Whole ? core::ReadResult::Complete
                                                                                           : core::ReadResult::PastEnd);
        for (std::size_t i = 0; i < Rates::kSize; ++i) EXPECT_EQ(read.bytes[i], i < c.held ? rates.bytes[i] : 0);
        // Any other reader.
        core::clearIncompleteFiles();
        read.bytes.fill(0xEE);
        const core::HeldRecord used = core::readHeldRecord(file, read);
        const bool whole = c.state == core::HeldRecord::State::Whole;
        EXPECT_EQ(used.state, whole ? c.state : core::HeldRecord::State::None);
        EXPECT_EQ(used.held, whole ? c.held : 0u);
        for (std::size_t i = 0; i < Rates::kSize; ++i) EXPECT_EQ(read.bytes[i], whole ? rates.bytes[i] : 0) << "byte " << i;
        for (const core::FieldName& field : Rates::fieldNames) EXPECT_FALSE(used.lacks(field)) << field.name;
        EXPECT_EQ(core::incompleteFileMessage(file.path(), "T").text, c.told);
        // Read as the first record of a file, which a part is not: told the same.
        core::clearIncompleteFiles();
        std::string failure;
        EXPECT_EQ(core::readFirstRecord(file, read.span(), failure),
                  whole ? core::FirstRecord::Read : c.length == 0 ? core::FirstRecord::Empty : core::FirstRecord::Part);
        EXPECT_EQ(core::incompleteFileMessage(file.path(), "T").text, c.told);
    }
}

// The tariff table names its fields by their row's category, once a row: a table cut inside the
// C1 row lacks C1 and every row after it, and keeps C2 whole.
TEST_F(PartRecordFieldsTest, ATariffTableCutShortNamesTheCategoriesItLacks) {
    using Table = core::EmployeeTariffTable;
    Table table;
    for (std::size_t i = 0; i < core::kTariffRows; ++i) {
        table.set(Table::rows[i].caption, core::kTariffRowSpecs[i].caption);
        table.set(Table::rows[i].day, core::Currency::fromRaw(100000 + static_cast<std::int64_t>(i)));
    }
    const std::size_t cut = Table::rows[9].day.offset + 3;  // inside C1's first tariff
    core::RecordFile file = stored("PmDip.dat", table, cut);
    Table read;
    const core::HeldRecord held = core::readHeldRecordToEdit(file, read);
    ASSERT_EQ(held.state, core::HeldRecord::State::Part);
    EXPECT_TRUE(held.holds(Table::rows[8].nf));
    EXPECT_TRUE(held.holds(Table::rows[9].caption));
    EXPECT_FALSE(held.holds(Table::rows[9].day));
    EXPECT_EQ(read.get(Table::rows[8].day), table.get(Table::rows[8].day));
    EXPECT_EQ(read.get(Table::rows[9].day), core::Currency());
    // The five legacy rows no page shows are not named: the person could not find them.
    ASSERT_EQ(held.missing.size(), core::kTariffRows - 9 - 5);
    EXPECT_EQ(held.missing.front(), "C1");
    EXPECT_EQ(held.missing[1], "B4");
    EXPECT_EQ(held.missing.back(), "A5");
    for (const std::string& name : held.missing) EXPECT_EQ(name.find(' '), std::string::npos) << name;
}

// A save reading back record 1 of a file of one record cut short keeps the fields the part holds
// whole: they are not stored as zeros once the part is set aside.
TEST_F(PartRecordFieldsTest, APatchOfARecordCutShortKeepsWhatItHolds) {
    using Statement = core::StatementRecord;
    Statement statement;
    for (std::size_t k = 0; k < Statement::kSlotCount; ++k)
        statement.set(Statement::slots[k], core::Currency::fromRaw(10000 * static_cast<std::int64_t>(k + 1)));
    core::RecordFile file = stored("Rendi.tvd", statement, 100);
    core::setPartRecordQuestion([](const core::Message&) { return true; });
    ASSERT_TRUE(core::patchRecord<Statement>(file, 1, [](Statement& r) { r.set(Statement::acconti, core::Currency::fromRaw(7)); }));
    core::setPartRecordQuestion(nullptr);
    Statement after;
    ASSERT_EQ(file.read(1, after.span()), core::ReadResult::Complete);
    for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(after.get(Statement::slots[k]), statement.get(Statement::slots[k])) << k;
    EXPECT_EQ(after.get(Statement::totale), core::Currency());  // cut through: never read
    EXPECT_EQ(after.get(Statement::acconti), core::Currency::fromRaw(7));
}

}  // namespace
