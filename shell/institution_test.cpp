/*
 * Checks the name files of Params on real files in a scratch data root, comparing the raw bytes
 * with what the readers return. Opening and writing go through the shell's functions, reading back
 * through those of core, so the tests also hold the two to the same record of 60 bytes. Torn
 * records, odd file names and missing folders are set up directly on disk before the open.
 */
#include "shell/institution.h"

#include "core/name_file.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

namespace {

class InstitutionTest : public core::testing::RootTest {
protected:
    void SetUp() override { std::filesystem::create_directories(root_ / "Params"); }
    std::string raw(const char* name) const {
        // Binary mode, so that padding and single-byte letters arrive exactly as stored.
        std::ifstream in(root_ / "Params" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    core::FileNumbers numbers_;
};

TEST_F(InstitutionTest, AnEmptyFileHoldsNoNameUntilOneIsWritten) {
    core::RecordFile& file = shell::openNameFile(numbers_, 1, "Ente.dat");
    ASSERT_TRUE(file.isOpen());
    std::string name, failure;
    EXPECT_EQ(core::readFirstName(file, name, failure), core::FirstRecord::Empty);

    ASSERT_TRUE(shell::writeInstitutionName(file, "FORL\u00cc"));
    // Five letters and 55 blanks make the 60 bytes. The accented letter is one byte on disk, \xcc,
    // but two in the UTF-8 text of the program, so padding has to count characters and not bytes.
    const std::string stored = "FORL\xcc" + std::string(55, ' ');
    EXPECT_EQ(raw("Ente.dat"), stored);  // one 60-byte record in Windows-1252
    EXPECT_EQ(core::readFirstName(file, name, failure), core::FirstRecord::Read);
    EXPECT_EQ(name, "FORL\u00cc" + std::string(55, ' '));
    EXPECT_EQ(shell::institutionLine(name), "Comune di FORL\u00cc" + std::string(55, ' '));
}

// A name torn short of its record is no name, short of half of it or past: the file holds it
// only in part, which is told apart from an empty file and gives no name.
TEST_F(InstitutionTest, ANameTornShortOfItsRecordIsNoName) {
    // The lengths are 12, 30 and 59 bytes: below half a record, exactly half, and one byte short
    // of the whole. The name keeps its earlier value each time.
    const struct {
        std::string bytes;
        core::FirstRecord read;
        std::string name;
    } cases[] = {
        {"Rossi Mario ", core::FirstRecord::Part, "unchanged"},
        {"COMUNE DI FORLI" + std::string(15, ' '), core::FirstRecord::Part, "unchanged"},
        {"TORN NAME" + std::string(50, ' '), core::FirstRecord::Part, "unchanged"},
    };
    for (const auto& c : cases) {
        root_.put("Params/Ente.dat", c.bytes);
        core::RecordFile& file = shell::openNameFile(numbers_, 1, "Ente.dat");
        std::string name = "unchanged", failure;
        EXPECT_EQ(core::readFirstName(file, name, failure), c.read) << c.bytes;
        EXPECT_EQ(name, c.name) << c.bytes;
    }
}

TEST_F(InstitutionTest, ALongNameIsCutAndTheFileFoundWhateverItsCase) {
    // The existing file differs from the requested name in case only. It has to be used as it is,
    // with 60 of the 70 letters written into it.
    root_.put("Params/ENTE.DAT");
    core::RecordFile& file = shell::openNameFile(numbers_, 1, "Ente.dat");
    ASSERT_TRUE(shell::writeInstitutionName(file, std::string(70, 'A')));
    EXPECT_EQ(raw("ENTE.DAT"), std::string(60, 'A'));
}

TEST_F(InstitutionTest, AMissingParamsFolderFailsTheOpen) {
    // Works because SetUp leaves the folder empty: remove does not delete a folder that holds
    // something. The open creates a missing file but must not create its folder.
    std::filesystem::remove(root_ / "Params");
    EXPECT_FALSE(shell::openNameFile(numbers_, 1, "Ente.dat").isOpen());
    EXPECT_FALSE(std::filesystem::exists(root_ / "Params"));
}

TEST_F(InstitutionTest, AFolderInPlaceOfTheFileFailsTheOpenAndNamesIt) {
    std::filesystem::create_directories(root_ / "Params" / "Ente.dat");
    const core::RecordFile& file = shell::openNameFile(numbers_, 1, "Ente.dat");
    EXPECT_FALSE(file.isOpen());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the path.
    EXPECT_EQ(core::describeFailure(file).rfind("Params/Ente.dat (", 0), 0u) << core::describeFailure(file);
}

TEST_F(InstitutionTest, NameListHoldsOneItemPerWholeRecordInFileOrder) {
    // Two records of 60 bytes and 4 bytes left over, which give no item. ZOLA stands before ABANO
    // to show that the list is not sorted.
    root_.put("Params/Comuni.dat", std::string("ZOLA") + std::string(56, ' ') + "ABANO" + std::string(55, ' ') + "TORN");
    core::RecordFile& file = shell::openNameFile(numbers_, 2, "Comuni.dat");
    const std::vector<std::string> names = core::readNames(file);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "ZOLA" + std::string(56, ' '));
    EXPECT_EQ(names[1], "ABANO" + std::string(55, ' '));
}

TEST(InstitutionNameTest, BlankNames) {
    EXPECT_TRUE(shell::isBlankName(""));
    EXPECT_TRUE(shell::isBlankName(std::string(60, ' ')));
    EXPECT_FALSE(shell::isBlankName("  X "));
}


// What the printouts and the payments form head their pages with: the record whole, or nothing
// (never the zeros of a part), and looking for it makes no file.
TEST_F(InstitutionTest, TheStoredInstitutionIsTheWholeRecordOrNone) {
    EXPECT_FALSE(core::storedInstitutionName());
    EXPECT_FALSE(std::filesystem::exists(root_ / "Params" / "Ente.dat"));
    const std::string whole = "COMUNE DI FORLI" + std::string(45, ' ');
    const struct {
        std::string bytes;
        // Sizes 0, 1 and 59 give no name, 60 gives the record, and at 67 the seven bytes after it
        // are ignored.
        std::optional<std::string> name;
    } cases[] = {{"", std::nullopt}, {whole.substr(0, 1), std::nullopt}, {whole.substr(0, 59), std::nullopt},
                 {whole, whole}, {whole + "GARBAGE", whole}};
    for (const auto& c : cases) {
        root_.put("Params/Ente.dat", c.bytes);
        EXPECT_EQ(core::storedInstitutionName(), c.name) << c.bytes.size() << " bytes";
    }
}

}  // namespace
