#include "core/declared_records.h"

#include "core/incomplete_files.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DeclaredRecordsTest : public core::testing::RootTest {};

// Records 1 to the count declared, no further than the file holds; a file holding fewer than it
// declares is noted, one holding more is not (the records beyond are no part of it).
TEST_F(DeclaredRecordsTest, ReadsUpToTheDeclaredCountAndNotesAFileHoldingFewer) {
    const struct {
        std::size_t records;
        std::int64_t declared;
        std::int64_t read;
        bool noted;
    } cases[] = {
        {2, 2, 2, false}, {3, 2, 2, false}, {1, 2, 1, true}, {1, 5, 1, true}, {2, 0, 0, false}, {2, -3, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " held, " + std::to_string(c.declared) + " declared");
        root_.put("Emp.tvd", std::string(c.records * 4, 'x'));
        core::RecordFile file = core::RecordFile::open(root_.path(), "Emp.tvd", 4);
        core::clearIncompleteFiles();
        EXPECT_EQ(core::declaredRecords(file, c.declared), c.read);
        EXPECT_EQ(core::takeUntoldIncompleteFiles(), c.noted ? std::vector<fs::path>{file.path()} : std::vector<fs::path>{});
    }
}

}  // namespace
