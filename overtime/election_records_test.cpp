/*
 * Tests two kinds of record file through the functions that forms would call, using real files
 * under a temporary root. The first fixture fills an election with three employees and checks that
 * a change of figures or dates reaches every record or none. The second holds a list of names and
 * checks how names are listed, added, corrected and renamed. In both, a record is found by its
 * position counted from 1, and a last record cut short must neither count nor be overwritten.
 */
#include "overtime/election_records.h"

#include "core/incomplete_files.h"
#include "core/save_journal.h"
#include "overtime/employee_names.h"

#include "core/blanks.h"
#include "core/records/name_record.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace overtime {
namespace {

using Record = core::EmployeeOvertimeRecord;

// Starts each test with records 1 to 3, whose NDip equals their position. A1fer (10, 20, 30) and
// Nome differ from record to record, so a rewrite that mixed up records or touched other fields
// would show.
class ElectionRecordsTest : public core::testing::RootTest {
protected:
    ElectionRecordsTest() {
        root_.put("Elezioni/Comunali/05-06-24/05-06-24.tvd");
        employees_ = core::RecordFile::open(root_.path(), "Elezioni/Comunali/05-06-24/05-06-24.tvd", Record::kSize);
        for (std::int16_t n = 1; n <= 3; ++n) {
            Record record;
            record.set(Record::NDip, n);
            record.set(Record::Dipendenti, 5);
            record.set(Record::globo, 300);
            record.set(Record::A1fer, static_cast<std::int16_t>(n * 10));
            record.set(Record::Nome, "Employee " + std::to_string(n));
            record.set(Record::PrimoDal, "01-05-24");
            employees_.append(record);
        }
    }

    Record stored(std::int64_t n) {
        Record record;
        employees_.read(n, record);
        return record;
    }

    // Shared by setup and tests. EveryRecordIsRewrittenOrNone also cuts the same file by its path,
    // and later calls through this object must notice the new length.
    core::RecordFile employees_;
};

TEST_F(ElectionRecordsTest, AddingRewritesTheElectionFiguresOfEveryRecordAndNothingElse) {
    Record last;
    // The texts go, in order, to Dipendenti, MonteOre, MoUtil, MoGlob and globo. The call returns
    // an error or nothing, so false means success.
    ASSERT_FALSE(adding(employees_, {"8", "40", "12", "320", ""}, last));
    for (std::int16_t n = 1; n <= 3; ++n) {
        const Record record = stored(n);
        EXPECT_EQ(record.get(Record::Dipendenti), 8);
        EXPECT_EQ(record.get(Record::MonteOre), 40);
        EXPECT_EQ(record.get(Record::MoUtil), 12);
        EXPECT_EQ(record.get(Record::MoGlob), 320);
        EXPECT_EQ(record.get(Record::globo), 300) << "an empty pool does not convert and leaves the field";
        EXPECT_EQ(record.get(Record::NDip), n);
        EXPECT_EQ(record.get(Record::A1fer), n * 10);
        // Text comes back at the field's full width: 9 characters of "Employee ", one digit and 50
        // blanks make 60.
        EXPECT_EQ(record.get(Record::Nome), "Employee " + std::to_string(n) + std::string(59 - 9, ' '));
    }
    // The output argument is left holding the last record of the file, here number 3.
    EXPECT_EQ(last.get(Record::NDip), 3);
}

TEST_F(ElectionRecordsTest, NewPeriodDatesReachEveryRecord) {
    Record last;
    // Dates go in start and end pairs, one pair for each of three periods. The second pair is
    // "//", which is stored like any other text and padded to eight characters.
    ASSERT_FALSE(rewritePeriodDates(employees_, {"02-05-24", "31-05-24", "//", "//", "01-06-24", "05-06-24"}, last));
    for (std::int16_t n = 1; n <= 3; ++n) {
        const Record record = stored(n);
        EXPECT_EQ(record.get(Record::PrimoDal), "02-05-24");
        EXPECT_EQ(record.get(Record::SecAl), "//      ");
        EXPECT_EQ(record.get(Record::TerAl), "05-06-24");
        EXPECT_EQ(record.get(Record::A1fer), n * 10);
    }
}

// The rewrite of every record is one save: when it cannot be stored, every record stays as it was
// (no record new, none torn); a file whose last record is torn is not rewritten at all.
TEST_F(ElectionRecordsTest, EveryRecordIsRewrittenOrNone) {
    const std::filesystem::path file = root_ / "Elezioni/Comunali/05-06-24/05-06-24.tvd";
    const std::uintmax_t before = std::filesystem::file_size(file);
    core::testing::blockSaves();
    Record last;
    // With saves blocked both calls must return an error. The checks below then look for the setup
    // values, 5 and "01-05-24", in all three records.
    EXPECT_TRUE(adding(employees_, {"8", "40", "12", "320", "400"}, last));
    EXPECT_TRUE(rewritePeriodDates(employees_, {"02-05-24", "31-05-24", "//", "//", "//", "//"}, last));
    EXPECT_EQ(std::filesystem::file_size(file), before);
    for (std::int16_t n = 1; n <= 3; ++n) {
        EXPECT_EQ(stored(n).get(Record::Dipendenti), 5);
        EXPECT_EQ(stored(n).get(Record::PrimoDal), "01-05-24");
    }
    // Saving has to work again before the next case, so that the refusal there can come only from
    // the cut record.
    core::testing::unblockSaves();

    // One byte less leaves records 1 and 2 whole and the third incomplete. The call must give that
    // specific error, keep the shortened length and leave no journal waiting.
    std::filesystem::resize_file(file, before - 1);
    EXPECT_EQ(adding(employees_, {"8", "40", "12", "320", "400"}, last), core::incompleteRecordError());
    EXPECT_EQ(std::filesystem::file_size(file), before - 1);
    EXPECT_EQ(stored(2).get(Record::Dipendenti), 5);
    EXPECT_FALSE(core::saveJournalPending());
}

TEST_F(ElectionRecordsTest, TheDatesRecordReadsBackWhatWasWritten) {
    // Sixteen bytes hold the two dates of eight characters each. Before the first write the read
    // gives no value, rather than a pair of blank dates.
    auto dates = core::RecordFile::open(root_.path(), "Elezioni/Comunali/05-06-24/Duedate.tvd", 16);
    EXPECT_FALSE(readAuthorisationDates(dates));
    ASSERT_TRUE(writeAuthorisationDates(dates, "20-04-24", "25-04-24"));
    const auto read = readAuthorisationDates(dates);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->decree, "20-04-24");
    EXPECT_EQ(read->determination, "25-04-24");
}

TEST_F(ElectionRecordsTest, ANameStoredInTheElectionIsFoundWhateverItsBlanks) {
    // Blanks around the name are ignored, but upper and lower case are distinct.
    EXPECT_TRUE(electionHoldsName(employees_, "  Employee 2 "));
    EXPECT_FALSE(electionHoldsName(employees_, "employee 2"));
}

// Starts each test with two names in records of 60 bytes, "ROSSI MARIO" as record 1 and "VERDI
// LUCA" as record 2.
class EmployeeNamesTest : public core::testing::RootTest {
protected:
    EmployeeNamesTest() {
        root_.put("Params/Dipend.dat");
        names_ = core::RecordFile::open(root_.path(), "Params/Dipend.dat", 60);
        for (const char* name : {"ROSSI MARIO", "VERDI LUCA"}) {
            core::NameRecord record;
            record.set(core::NameRecord::name, name);
            names_.append(record);
        }
    }

    std::vector<std::string> storedNames() {
        std::vector<std::string> names;
        // Items carry names padded to the full field, so trailing blanks are dropped to let the
        // tests compare plain names.
        for (const NameItem& item : nameItems(names_)) names.emplace_back(core::trimTrailingBlanks(nameOfItem(item)));
        return names;
    }

    core::RecordFile names_;
};

TEST_F(EmployeeNamesTest, ListItemsCarryTheNameAtFullWidthAndTheRecordNumber) {
    const auto items = nameItems(names_);
    ASSERT_EQ(items.size(), 2u);
    // The name takes 60 characters (10 letters and blanks, 50 more blanks), then come 25 blanks
    // and the number, 86 characters in all.
    EXPECT_EQ(items[1].text, "VERDI LUCA" + std::string(50, ' ') + std::string(25, ' ') + "2");
    EXPECT_EQ(items[1].recordNumber, 2);
    EXPECT_EQ(nameOfItem(items[0]), "ROSSI MARIO" + std::string(49, ' '));
}

TEST_F(EmployeeNamesTest, TheSaveAddsCorrectsOrLeavesTheNames) {
    // The calls build on each other. Case makes "Rossi Mario" a new name, appended as record 3,
    // while the correction replaces record 2 in place, which gives the final order.
    EXPECT_EQ(storeEmployeeName(names_, "  ROSSI MARIO ", std::nullopt), NameStored::AlreadyKnown);
    EXPECT_EQ(storeEmployeeName(names_, "Rossi Mario", std::nullopt), NameStored::Appended);
    EXPECT_EQ(storeEmployeeName(names_, "VERDI LUCIA", 2), NameStored::Corrected);
    EXPECT_EQ(storeEmployeeName(names_, "   ", std::nullopt), NameStored::Failed);
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"ROSSI MARIO", "VERDI LUCIA", "Rossi Mario"}));
}

// A last name the file holds only in part, half a name or more or less, is no name: it is not
// listed, no name is added over it or after it (the file stays as it was), and a name before it
// is renamed in its place all the same.
TEST_F(EmployeeNamesTest, ANameHeldOnlyInPartIsNoNameAndNothingIsAddedOverIt) {
    const std::filesystem::path file = root_ / "Params/Dipend.dat";
    // The lengths leave 30 or 12 bytes of the second record. Even 12 bytes contain all ten
    // characters of "VERDI LUCA", so the name must be rejected for its incomplete record, not for
    // its text.
    for (const std::uintmax_t length : {60 + 30, 60 + 12}) {
        SCOPED_TRACE(length);
        root_.put("Params/Dipend.dat", ("ROSSI MARIO" + std::string(49, ' ') + "VERDI LUCA" + std::string(50, ' ')).substr(0, length));
        EXPECT_EQ(storedNames(), (std::vector<std::string>{"ROSSI MARIO"}));
        EXPECT_EQ(storeEmployeeName(names_, "BIANCHI ANNA", std::nullopt), NameStored::Failed);
        EXPECT_EQ(std::filesystem::file_size(file), length);
        EXPECT_EQ(renameEmployee(names_, "ROSSI MARIO", "GIALLI EVA"), Renamed::Done);
        EXPECT_EQ(storedNames(), (std::vector<std::string>{"GIALLI EVA"}));
        // The second rename must find the name the first one wrote, and neither may change the
        // length of the file.
        EXPECT_EQ(renameEmployee(names_, "GIALLI EVA", "ROSSI MARIO"), Renamed::Done);
        EXPECT_EQ(std::filesystem::file_size(file), length);
    }
}

TEST_F(EmployeeNamesTest, RecordNumbersBeyondFourDigitsAreFound) {
    core::NameRecord record;
    record.set(core::NameRecord::name, "NERI PIA");
    // Writing far past the end leaves a gap after record 2, and the records in the gap are listed
    // too, so there are 12345 items. A reader taking only the last four digits would get 2345 and
    // correct the wrong record.
    ASSERT_TRUE(names_.write(12345, record));
    const auto items = nameItems(names_);
    ASSERT_EQ(items.size(), 12345u);
    EXPECT_EQ(items.back().recordNumber, 12345);
    EXPECT_EQ(core::trimTrailingBlanks(nameOfItem(items.back())), "NERI PIA");
    EXPECT_EQ(storeEmployeeName(names_, "NERI PINA", items.back().recordNumber), NameStored::Corrected);
    EXPECT_EQ(names_.recordCount(), 12345);
}

}  // namespace
}  // namespace overtime
