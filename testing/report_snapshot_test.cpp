/*
 * Checks, on a data root newly filled for each test, that rows given as texts are stored in the
 * kinds of their fields, that expected texts are compared as values, and that a row with one bad
 * part is not stored. Rows go in through addReportRow and are read back through a snapshot or a
 * row count.
 */
#include "testing/report_snapshot.h"

#include "platform/db/db_error.h"
#include "platform/db/scratch_folder_for_tests.h"
#include "platform/report/report_files.h"

#include <gtest/gtest.h>

namespace harness {
namespace {

class ReportSnapshotTest : public ::testing::Test {
protected:
    // root is a member, so it is built before this body fills it.
    ReportSnapshotTest() { report::installShippedData(root.path()); }
    db::ScratchFolder root;
};

TEST_F(ReportSnapshotTest, RowsFromFieldTextsAreStoredInTheirFieldsKinds) {
    addReportRow(root.path(), "tabella11",
                 {{"Mother", "Coprdi    "}, {"Importo", "1.234,50"}, {"Numero", "12"}, {"Data", "05-06-22"}, {"Sonocosi", ""}});
    addReportRow(root.path(), "Tabella11", {{"Mother", "Irpef"}, {"Numero", ""}});
    EXPECT_EQ(countReportRows(root.path(), "Tabella11"), 2);

    const auto snapshot = snapshotReportTables(root.path());
    EXPECT_EQ(snapshot.tables.size(), 12u);
    EXPECT_EQ(snapshot.totalRows(), 2u);
    const TableSnapshot& documents = snapshot.table("TABELLA11");
    // Currency holds ten-thousandths: 1.234,50 is 1234.5, times 10000 gives the raw 12345000.
    EXPECT_EQ(documents.value(0, "Importo"), db::Value(core::Currency::fromRaw(12345000)));
    EXPECT_EQ(documents.value(0, "Numero"), db::Value(std::int64_t{12}));
    EXPECT_EQ(documents.text(0, "Mother"), "Coprdi    ");  // texts keep their blanks
    EXPECT_EQ(documents.value(0, "Sonocosi"), db::Value(std::string()));
    // The same empty text leaves a number field null, where the text field above holds an empty
    // text.
    EXPECT_TRUE(db::isNull(documents.value(1, "Numero")));
    EXPECT_LT(documents.text(0, "id"), documents.text(1, "id"));
    // Fields not given to the second row are null and so left out; id has a value without being
    // given one.
    EXPECT_EQ(documents.describeRow(1), "id=" + documents.text(1, "id") + "; Mother=Irpef");
}

TEST_F(ReportSnapshotTest, ExpectationsCompareValuesNotSpellings) {
    addReportRow(root.path(), "Tabella7", {{"SonoSeggio", "3"}, {"onorario", "1.234,50"}, {"Componente", "ROSSI"}});
    const auto snapshot = snapshotReportTables(root.path());
    const TableSnapshot& stations = snapshot.table("Tabella7");
    EXPECT_EQ(stations.rowDifference(0, {{"SonoSeggio", "3"}, {"onorario", "1.234,50"}, {"componente", "ROSSI"}}), std::nullopt);
    // Read as a number, 3,0 is the same value as 3.
    EXPECT_EQ(stations.rowDifference(0, {{"SonoSeggio", "3,0"}}), std::nullopt);
    EXPECT_EQ(stations.rowDifference(0, {{"onorario", "1234,50"}}),
              "Tabella7 row 1: onorario is \"1.234,50\", expected \"1234,50\"");  // a text field compares as text
    EXPECT_EQ(stations.rowDifference(0, {{"CompoNum", "1"}}),
              "Tabella7 row 1: CompoNum is \"\" (null), expected \"1\"");
    // The row is looked for before the fields, so even an empty list of expectations fails here.
    EXPECT_EQ(stations.rowDifference(1, {}), "Tabella7 has 1 rows, no row 2");
    EXPECT_TRUE(stations.rowDifference(0, {{"Nope", "1"}}).has_value());
}

TEST_F(ReportSnapshotTest, ARowThatCannotBeReadIsNotAddedAtAll) {
    // Elezione is good and comes first, yet the bad Seggio after it keeps the whole row out.
    EXPECT_THROW(addReportRow(root.path(), "Tabella7", {{"Elezione", "Politiche"}, {"Seggio", "molti"}}), db::DbError);
    EXPECT_THROW(addReportRow(root.path(), "Tabella7", {{"Elezione", "Politiche"}, {"Nope", "1"}}), db::DbError);
    // No field is given, so it is the table's name that is refused.
    EXPECT_THROW(addReportRow(root.path(), "Tabella13", {}), db::DbError);
    EXPECT_EQ(countReportRows(root.path(), "Tabella7"), 0);
}

}  // namespace
}  // namespace harness
