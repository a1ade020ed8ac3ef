/*
 * Checks the search against small files laid in a test folder, and the date and type rules against
 * tables of cases. The fixture gives the folder path and the matching election, which must name
 * the same type and date, or the search would look elsewhere than where the files were put.
 */
#include "printouts/election_search.h"

#include "core/test_root.h"

#include <gtest/gtest.h>

#include <string>

namespace printouts {
namespace {

class ElectionSearchTest : public core::testing::RootTest {
protected:
    const std::string folder = "Elezioni/Europee_Comunali/09-06-13/";
    // The optional is dereferenced unchecked, so the type and date given here must be ones that
    // from accepts.
    core::ElectionFolder election() { return *core::ElectionFolder::from("Europee_Comunali", "09-06-13"); }

    // A member file whose record 1 stores `stations` at offset 22.
    void members(const std::string& name, int stations) {
        // The number is stored low byte first with a zero high byte, so a test can use only counts
        // that fit in one byte.
        std::string record(216, ' ');
        record[22] = static_cast<char>(stations);
        record[23] = 0;
        root_.put(folder + name, record);
    }
};

TEST_F(ElectionSearchTest, EveryFileWithRecordsOffersItsPrintoutsAndTheBallotFilesAreMadeEmpty) {
    // The text of these records does not matter, since for these files the search only asks
    // whether they hold data.
    root_.put(folder + "09-06-13.tvd", std::string(301, 'x'));
    root_.put(folder + "Congs.tvd", std::string(145, 'x'));
    members("Seggi.tvd", 12);
    members("Speciale.tvd", 2);
    root_.put(folder + "Rendi.tvd", std::string(152, 'x'));
    root_.put(folder + "Versum.tvd", std::string(95, 'x'));

    const SearchFindings found = searchElection(election());
    EXPECT_TRUE(found.completed);
    EXPECT_TRUE(found.employees);
    EXPECT_TRUE(found.adjustment);
    EXPECT_EQ(found.normalStations, 12);
    EXPECT_TRUE(found.statement);
    EXPECT_TRUE(found.payments);
    EXPECT_EQ(found.specialStations, 2);
    // The test never put these two files, so their presence with size 0 shows that the search made
    // them.
    EXPECT_EQ(std::filesystem::file_size(root_ / (folder + "SegSuf.tvd")), 0u);
    EXPECT_EQ(std::filesystem::file_size(root_ / (folder + "SpecSufr.tvd")), 0u);
}

TEST_F(ElectionSearchTest, EmptyFilesOfferNothingAndWithoutEmployeesTheAdjustmentIsNotLookedAt) {
    // The adjustment file holds data on purpose: adjustment must still come out false, because no
    // employee file has records.
    root_.put(folder + "Congs.tvd", std::string(145, 'x'));
    const SearchFindings found = searchElection(election());
    EXPECT_TRUE(found.completed);
    EXPECT_FALSE(found.employees);
    EXPECT_FALSE(found.adjustment);
    EXPECT_FALSE(found.normalStations);
    EXPECT_FALSE(found.statement);
    EXPECT_FALSE(found.payments);
    EXPECT_FALSE(found.specialStations);
    // These files were missing before the search; being found empty afterwards shows that each
    // probe was reached.
    for (const char* made : {"09-06-13.tvd", "Seggi.tvd", "Rendi.tvd", "Versum.tvd", "Speciale.tvd"})
        EXPECT_EQ(std::filesystem::file_size(root_ / (folder + made)), 0u) << made;
}

TEST_F(ElectionSearchTest, AnElectionWithoutFolderEndsTheSearchAndMakesNothing) {
    // The placeholder makes the folder of the type exist while the folder of the date does not;
    // the listing then shows that nothing was added.
    root_.put("Elezioni/Europee_Comunali/.keep");
    const SearchFindings found = searchElection(election());
    EXPECT_FALSE(found.completed);
    EXPECT_FALSE(found.employees);
    EXPECT_EQ(root_.listing(), "Elezioni\nElezioni/Europee_Comunali\nElezioni/Europee_Comunali/.keep\n");
}

TEST(SearchRules, PeriodBoxesFollowTypeAndYearAndTheAdjustedStatementEveryYearButNine) {
    const struct {
        const char* type;
        int year;
        bool fourth, fifth;
    } periods[] = {
        {"Europee_Comunali", 13, true, true},  {"Politiche_Regionali", 9, true, true},
        {"Provinciali", 13, true, false},      {"Referendum_Comunali", 13, true, false},
        {"Comunali", 13, false, false},        {"Politiche", 0, false, false},
        {"Europee_Comunali", 14, false, false}, {" Europee", 13, false, false},
    };
    // The last row, " Europee" with a leading blank, matches no type and shows no box, which pins
    // the comparison of the type as it stands.
    for (const auto& c : periods) {
        const PeriodBoxesShown shown = periodBoxesShown(c.type, c.year);
        EXPECT_EQ(shown.fourth, c.fourth) << c.type << " " << c.year;
        EXPECT_EQ(shown.fifth, c.fifth) << c.type << " " << c.year;
    }

    const struct {
        const char* date;
        int year;
        bool adjustedStatement;
    } dates[] = {
        {"09-06-13", 13, true}, {"26-05-19", 19, false}, {"09-06- 9", 9, false},
        {"", 0, true},          {"09-06-1x", 1, true},   {"09-06-x1", 0, true},
    };
    // Year and offer are read apart: "09-06-x1" has year 0, yet its last digit 1 still offers the
    // statement.
    for (const auto& c : dates) {
        EXPECT_EQ(electionYear(c.date), c.year) << c.date;
        EXPECT_EQ(offersAdjustedStatement(c.date), c.adjustedStatement) << c.date;
    }
}

}  // namespace
}  // namespace printouts
