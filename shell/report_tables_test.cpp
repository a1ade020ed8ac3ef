/*
 * Binds the twelve report tables to a database built from the shipped SQL in a scratch folder,
 * fills some of them and checks that the emptying leaves no rows. Rows are added and counted
 * through separate bindings, the way other forms would do it, so the bindings under test have to
 * look at the tables afresh.
 */
#include "shell/report_tables.h"

#include "platform/db/report_database.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/db/shipped_data.h"

#include <gtest/gtest.h>

namespace {

class ReportTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::ensureReportDatabase(file_, db::readWholeFile(db::shippedDataDir() / "report_tables.sql"));
        for (std::size_t i = 0; i < bindings_.size(); ++i) pointers_[i] = &bindings_[i];
    }

    void addRows(std::string_view table, int count, const char* field = nullptr, std::int64_t value = 0) {
        db::Binding filler(file_, std::string(table));
        for (int i = 0; i < count; ++i) {
            filler->addNew();
            if (field) filler->setField(field, value);
            filler->update();
        }
    }
    // A new binding at each call, so the count is that of the table now and not of a record set
    // opened earlier.
    std::int64_t rows(std::string_view table) { return db::Binding(file_, std::string(table))->rowCount(); }

    // Has to stay before file_, which is built from its path: members are initialised in the order
    // they are declared.
    db::ScratchFolder folder_;
    std::filesystem::path file_ = folder_.path() / "dbStampa.db";
    std::array<db::Binding, 12> bindings_;
    shell::ReportBindings pointers_{};
};

TEST_F(ReportTablesTest, EveryTableIsEmptiedWhateverItsRowsSay) {
    ASSERT_TRUE(shell::bindReportTables(pointers_, file_));
    EXPECT_EQ(bindings_[1].recordSource(), "Tabella8");  // Data2
    EXPECT_EQ(bindings_[11].recordSource(), "tabella12");

    // Rows added after the bindings were opened, as a printout's own bindings add them; the
    // counts stored in the rows are smaller than the rows present.
    addRows("Tabella1", 27);
    // Five rows that say 3, and below four rows that say 0: an emptying that trusted the stored
    // count would leave rows behind in both tables.
    addRows("Tabella8", 5, "Seggi", 3);
    addRows("Tabella3", 4, "Dipendenti", 0);
    addRows("Tabella5", 2);
    addRows("Tabella7", 10);
    addRows("Tabella11", 8);
    addRows("tabella12", 3);
    addRows("Tabella2", 6);

    shell::emptyReportTables(pointers_);
    for (std::string_view table : shell::kReportTables) EXPECT_EQ(rows(table), 0) << table;
}

TEST_F(ReportTablesTest, EmptyTablesStayAsTheyAre) {
    ASSERT_TRUE(shell::bindReportTables(pointers_, file_));
    shell::emptyReportTables(pointers_);
    for (std::string_view table : shell::kReportTables) EXPECT_EQ(rows(table), 0) << table;
    addRows("Tabella9", 1);  // the tables are still usable afterwards
    EXPECT_EQ(rows("Tabella9"), 1);
}

TEST_F(ReportTablesTest, AMissingDatabaseFailsTheBindingAndTheEmptyingSaysNothing) {
    const auto missing = folder_.path() / "none" / "dbStampa.db";
    EXPECT_FALSE(shell::bindReportTables(pointers_, missing));
    // The failed binding has already stored the path, so each table is tried and its database
    // error is caught inside emptyTable.
    shell::emptyReportTables(pointers_);  // no exception, nothing created
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
