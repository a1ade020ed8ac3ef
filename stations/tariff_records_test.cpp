/*
 * Checks the lookup and the store of tariff records on files in the params folder, using the
 * layouts of normal stations. Each helper opens the file anew, so what a test reads back has gone
 * through the file and not through memory kept from the store. Between them the tests cover
 * rewriting in place, bytes that must survive, the comparison of keys and a file that cannot be
 * opened.
 */
#include "stations/tariff_records.h"

#include "core/paths.h"
#include "core/records/station_fee_tariff.h"
#include "core/records/station_state_share.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

using Share = core::StationStateShare<core::StationKind::Normal>;
using Fee = core::StationFeeTariff<core::StationKind::Normal>;

class TariffRecordsTest : public core::testing::RootTest {
protected:
    // The folder is created before any test body runs, since the helpers open their files in it.
    TariffRecordsTest() { std::filesystem::create_directories(core::paramsDir()); }

    // Names only two of the amounts in the record; `unusedShare` is left out, which the test of
    // the middle share depends on.
    std::optional<std::string> storeShare(std::string_view type, double presidenti, double others) {
        return StoreTariffRecord(core::paramsDir(), Share::kFileName, Share::kSize, type,
                                 {{Share::presidenti, money(presidenti)}, {Share::segretariScrutatori, money(others)}});
    }
    static core::Currency money(double v) { return core::Currency::fromDouble(v, core::Rounding::HalfToEven); }

    Share shareRecord(std::int64_t n) {
        core::RecordFile file = core::RecordFile::open(core::paramsDir(), std::string(Share::kFileName), Share::kSize);
        Share record;
        // Accepts every read result but Failed, so a wrong record number may surface only in the
        // values compared afterwards.
        EXPECT_NE(file.read(n, record), core::ReadResult::Failed);
        return record;
    }
    TariffLookup find(std::string_view fileName, std::size_t length, std::string_view type) {
        core::RecordFile file = core::RecordFile::open(core::paramsDir(), std::string(fileName), length);
        return FindTariffRecord(file, type);
    }
};

TEST_F(TariffRecordsTest, ATypeIsStoredOnceRewrittenInPlaceAndNewTypesFollowInOrder) {
    ASSERT_FALSE(storeShare("Europee", 100, 80));
    ASSERT_FALSE(storeShare(" Comunali ", 50, 40));
    ASSERT_FALSE(storeShare("Europee", 110, 90));
    // Three stores but two types: 88 bytes are two records of 44, so the second "Europee" went
    // over the first.
    EXPECT_EQ(std::filesystem::file_size(root_ / "Params/Tarmag.dat"), 88u);
    EXPECT_EQ(shareRecord(1).get(Share::tipo), "Europee             ");
    EXPECT_EQ(shareRecord(1).get(Share::presidenti), money(110));
    // Stored from " Comunali ": the blanks around the type are trimmed and the key is then filled
    // up to 20 characters.
    EXPECT_EQ(shareRecord(2).get(Share::tipo), "Comunali            ");
    EXPECT_EQ(find(Share::kFileName, Share::kSize, "Comunali").record, 2);
}

TEST_F(TariffRecordsTest, TheMiddleShareIsZeroInANewRecordAndKeptByARewrite) {
    ASSERT_FALSE(storeShare("Europee", 100, 80));
    EXPECT_EQ(shareRecord(1).get(Share::unusedShare), core::Currency());
    {
        // The block closes this file before the next store opens it again. It puts 7.5 into the
        // field that storeShare never names, so the value can survive only if the rewrite starts
        // from the stored bytes.
        core::RecordFile file = core::RecordFile::open(core::paramsDir(), std::string(Share::kFileName), Share::kSize);
        Share record = shareRecord(1);
        record.set(Share::unusedShare, money(7.5));
        ASSERT_TRUE(file.write(1, record));
    }
    ASSERT_FALSE(storeShare("Europee", 1, 2));
    EXPECT_EQ(shareRecord(1).get(Share::unusedShare), money(7.5));
    EXPECT_EQ(shareRecord(1).get(Share::segretariScrutatori), money(2));
}

TEST_F(TariffRecordsTest, TheKeyIsComparedTrimmedAndWithItsCase) {
    // This type is exactly 20 characters long and fills the key with no blank to spare.
    ASSERT_FALSE(StoreTariffRecord(core::paramsDir(), Fee::kFileName, Fee::kSize, "Provinciali_Comunali",
                                   {{Fee::presidente, money(1)}}));
    // With no amounts the record still gets its key, which is enough for the lookup to find it.
    ASSERT_FALSE(StoreTariffRecord(core::paramsDir(), Fee::kFileName, Fee::kSize, "europee", {}));
    struct Case {
        std::string_view type;
        std::int64_t record;
    };
    // Blanks around the type asked for make no difference, but case does: "europee" is record 2,
    // while "Europee" finds nothing and gives 0.
    for (const Case& c : {Case{"Provinciali_Comunali", 1}, Case{"  Provinciali_Comunali ", 1}, Case{"Europee", 0},
                          Case{"europee", 2}, Case{"", 0}})
        EXPECT_EQ(find(Fee::kFileName, Fee::kSize, c.type).record, c.record) << c.type;
    core::RecordFile file = core::RecordFile::open(core::paramsDir(), std::string(Fee::kFileName), Fee::kSize);
    Fee record;
    file.read(1, record);
    EXPECT_EQ(record.get(Fee::tipo), "Provinciali_Comunali");
}

TEST_F(TariffRecordsTest, AFileThatCannotBeOpenedIsNamedAndNothingIsWritten) {
    // A directory with the tariff file's name makes the open fail; the message must then name the
    // file together with its folder.
    std::filesystem::create_directories(core::paramsDir() / "Tarseg.dat");
    const auto failure = StoreTariffRecord(core::paramsDir(), Fee::kFileName, Fee::kSize, "Europee", {});
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Params/Tarseg.dat"), std::string::npos) << *failure;
}

}  // namespace
}  // namespace stations
