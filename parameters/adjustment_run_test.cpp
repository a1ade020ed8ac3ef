/*
 * Runs AdjustmentRun against real files in a test folder and checks the bytes it leaves. The
 * fixture creates the election and a grid in which every row has its own day tariff; each test
 * stores employees, plants files as an earlier run would have left them, and then calls write().
 * The results are read back raw, so length, position and content are all checked.
 */
#include "parameters/adjustment_run.h"
#include "core/save_journal.h"

#include "core/record_file.h"
#include "core/records/adjustment_record.h"
#include "core/records/employee_overtime_record.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using parameters::AdjustmentFile;
using parameters::AdjustmentRun;
using Employee = core::EmployeeOvertimeRecord;
using Adjustment = core::AdjustmentRecord;

class AdjustmentRunTest : public ::testing::Test {
protected:
    // The date also names the employee file, "07-06-09.tvd", which storeEmployee opens and the
    // last test looks for.
    AdjustmentRunTest() : election(*core::ElectionFolder::from("Europee_Comunali", "07-06-09")) {
        EXPECT_FALSE(election.create());
        for (std::size_t i = 0; i < core::kTariffRows; ++i) {
            const core::TariffRow& row = core::EmployeeTariffTable::rows[i];
            grid.set(row.caption, core::kTariffRowSpecs[i].caption);
            // Row i costs 10 + i an hour, so the amount tells which row was used: index 9 gives 19
            // and index 31 gives 41. The other tariffs are not set, and the tests store day hours
            // only.
            grid.set(row.day, core::Currency::fromWhole(10 + static_cast<int>(i)));
        }
    }

    // The number n is both the position in the file and NDip. The same hours go into the total and
    // into period 1, so both files must hold the same amounts. What was paid is left unset.
    void storeEmployee(std::int64_t n, const char* name, const char* categoria, std::int16_t hours) {
        Employee e;
        e.set(Employee::NDip, static_cast<std::int16_t>(n));
        e.set(Employee::Nome, name);
        e.set(Employee::Categoria, categoria);
        e.set(Employee::EsegDf, hours);
        e.set(Employee::P1df, hours);
        auto file = core::RecordFile::open(election.path(), "07-06-09.tvd", Employee::kSize);
        // An ASSERT needs a function returning void, and when it fails it leaves this helper, not
        // the test that called it.
        ASSERT_TRUE(file.write(n, e));
    }
    // Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty
    // string.
    std::string bytesOf(const char* name) const {
        std::ifstream in(election.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Records count from 1, so record 3 starts after 2 × kSize bytes. The file must hold n whole
    // records, since the copy does not check it.
    Adjustment recordOf(const char* name, std::size_t n) const {
        const std::string bytes = bytesOf(name);
        Adjustment r;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>((n - 1) * Adjustment::kSize), Adjustment::kSize,
                    r.bytes.begin());
        return r;
    }

    // Declared before election, because members are built in this order and destroyed in reverse:
    // the root is in place before the election folder is created and outlasts it.
    core::testing::TestRoot root;
    core::ElectionFolder election;
    core::EmployeeTariffTable grid;
};

// An employee whose category has no row gets a record of zeros, so nothing of an earlier run is
// summed for it, and is named to the person; the others are priced in both files.
TEST_F(AdjustmentRunTest, EmployeeWithoutARowIsZeroedAndNamed) {
    storeEmployee(1, "ROSSI MARIO", "C1", 2);
    // No grid row has this category. It stands between two employees that have one, so a skipped
    // record would shift the third.
    storeEmployee(2, "BIANCHI ANNA", "Z9", 3);
    storeEmployee(3, "VERDI LUCA", "A5", 1);
    // What an earlier run left, one record more than there are employees now.
    for (const char* name : {"Congs.tvd", "Congs1.tvd"}) {
        // Four old records against three employees: the size check below fails if the file is
        // overwritten in place instead of replaced.
        std::ofstream(election.path() / name, std::ios::binary) << std::string(4 * Adjustment::kSize, '\x55');
    }
    AdjustmentRun run(election, grid);
    run.add(AdjustmentFile::PeriodOne);
    run.add(AdjustmentFile::AllPeriods);
    ASSERT_FALSE(run.write());

    for (const char* name : {"Congs.tvd", "Congs1.tvd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bytesOf(name).size(), 3 * Adjustment::kSize);
        EXPECT_EQ(recordOf(name, 1).get(Adjustment::Dovuto), core::Currency::fromWhole(2 * 19));  // C1 is row 10
        EXPECT_EQ(recordOf(name, 2).bytes, Adjustment{}.bytes);
        // Shows that the third employee kept its position after the record of zeros.
        EXPECT_EQ(recordOf(name, 3).get(Adjustment::NDip), 3);
        EXPECT_EQ(recordOf(name, 3).get(Adjustment::Dovuto), core::Currency::fromWhole(41));  // A5 is row 32
    }
    // Once, although the row was missing for both files.
    ASSERT_EQ(run.unpriced().size(), 1u);
    const core::Message message = parameters::unpricedEmployeesMessage(run.unpriced());
    EXPECT_EQ(message.text,
              "Nessuna tariffa per la categoria di questi dipendenti; il loro conguaglio \u00e8 a zero:\r"
              "n. 2 BIANCHI ANNA (categoria Z9)");
    EXPECT_EQ(message.title, "Conguaglio");
}

TEST_F(AdjustmentRunTest, FilesThatCannotBothBeSavedStayAsTheyWere) {
    storeEmployee(1, "ROSSI MARIO", "C1", 2);
    // Shorter than a record and different in each file, so any rewriting or mixing up would show.
    std::ofstream(election.path() / "Congs1.tvd", std::ios::binary) << "old period 1";
    std::ofstream(election.path() / "Congs.tvd", std::ios::binary) << "old";
    // Comes after the employee and the old files are stored, so that the block meets the run
    // alone.
    core::testing::blockSaves();
    AdjustmentRun run(election, grid);
    run.add(AdjustmentFile::PeriodOne);
    run.add(AdjustmentFile::AllPeriods);
    const auto failure = run.write();
    ASSERT_TRUE(failure);
    // rfind from position 0 tests the beginning of the text; which file is named after the folder
    // is left open.
    EXPECT_EQ(failure->text.rfind("Impossibile salvare il file Elezioni/Europee_Comunali/07-06-09/", 0), 0u)
        << failure->text;
    EXPECT_EQ(failure->title, "Conguaglio");
    EXPECT_EQ(bytesOf("Congs1.tvd"), "old period 1");
    EXPECT_EQ(bytesOf("Congs.tvd"), "old");
}

TEST_F(AdjustmentRunTest, AmountBeyondTheCurrencyRangeWritesNothing) {
    storeEmployee(1, "ROSSI MARIO", "C1", 2);
    // The first employee fits and the second does not: 2 × 2^52 is 2^53, but 30000 × 2^52 is about
    // 1,35 × 10^20, beyond a 64-bit raw value. The message must name number 2, and the record
    // already computed for number 1 must not reach the file.
    storeEmployee(2, "BIANCHI ANNA", "C1", 30000);
    // Set before the run is built, because the run is given its own copy of the grid.
    grid.set(core::EmployeeTariffTable::rows[9].day, core::Currency::fromRaw(std::int64_t{1} << 52));
    const std::string old(core::AdjustmentRecord::kSize, 'o');
    std::ofstream(election.path() / "Congs.tvd", std::ios::binary) << old;
    AdjustmentRun run(election, grid);
    run.add(AdjustmentFile::AllPeriods);
    const auto failure = run.write();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, "Gli importi del dipendente n. 2 sono fuori misura: il conguaglio non \u00e8 stato salvato.");
    EXPECT_EQ(bytesOf("Congs.tvd"), old);
}

// With no employee yet the files hold no record, and no employee file is made.
TEST_F(AdjustmentRunTest, ElectionWithoutEmployeesLeavesEmptyFiles) {
    std::ofstream(election.path() / "Congs.tvd", std::ios::binary) << std::string(Adjustment::kSize, '\x55');
    AdjustmentRun run(election, grid);
    run.add(AdjustmentFile::AllPeriods);
    ASSERT_FALSE(run.write());
    EXPECT_EQ(bytesOf("Congs.tvd"), "");
    // This file was not added to the run, so it must not appear.
    EXPECT_FALSE(std::filesystem::exists(election.path() / "Congs1.tvd"));
    EXPECT_FALSE(std::filesystem::exists(election.path() / "07-06-09.tvd"));
    EXPECT_TRUE(run.unpriced().empty());
}

}  // namespace
