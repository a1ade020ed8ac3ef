#include "core/part_record_references.h"

#include "core/incomplete_files.h"
#include "core/part_record_set_aside.h"
#include "core/records/substitute_record.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

class PartRecordReferencesTest : public core::testing::RootTest {
protected:
    PartRecordReferencesTest() { core::clearIncompleteFiles(); }
    ~PartRecordReferencesTest() override { core::clearIncompleteFiles(); }

    const fs::path folder_ = root_ / "Elezioni" / "Comunali" / "05-06-24";

    void put(const std::string& name, std::size_t length) {
        root_.put("Elezioni/Comunali/05-06-24/" + name, std::string(length, '\x01'));
    }
    // Substitutes pointing at the members `members`, one a record.
    void substitutes(const std::string& name, std::initializer_list<std::int16_t> members) {
        std::string bytes;
        for (std::int16_t member : members) {
            core::SubstituteRecord record;
            record.set(core::SubstituteRecord::RecCompo, member);
            bytes.append(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
        }
        root_.put("Elezioni/Comunali/05-06-24/" + name, bytes);
    }
};

// Where another file keeps the number of the record a file holds only in part, the tell and the
// question both name it: the substitutes of a cut member, the period and adjustment records of a
// cut employee (and the employee of a cut period record). A whole file, or one nobody points
// into, is told as ever.
TEST_F(PartRecordReferencesTest, TheRecordsPointingAtAPartAreNamed) {
    const struct {
        const char* what;
        std::function<void()> setUp;
        std::string file;
        std::string named;
    } cases[] = {
        {"a cut member with two substitutes",
         [&] { put("Seggi.tvd", 2 * 216 + 150); substitutes("SosSeggi.tvd", {3, 1, 3}); }, "Seggi.tvd",
         "Al record incompleto (n. 3) si riferiscono: SosSeggi.tvd (record 1, 3)"},
        {"a cut member nobody replaces",
         [&] { put("Speciale.tvd", 216 + 10); substitutes("SosSpec.tvd", {1}); }, "Speciale.tvd", ""},
        {"a cut employee with period and adjustment records",
         [&] { put("05-06-24.tvd", 301 + 201); put("Quartum.tvd", 2 * 241); put("Pentium.tvd", 241); put("Congs.tvd", 2 * 145 + 3); },
         "05-06-24.tvd", "Al record incompleto (n. 2) si riferiscono: Quartum.tvd (record 2), Congs.tvd (record 2)"},
        {"a cut period record of a whole employee",
         [&] { put("05-06-24.tvd", 2 * 301); put("Quartum.tvd", 241 + 100); }, "Quartum.tvd",
         "Al record incompleto (n. 2) si riferiscono: 05-06-24.tvd (record 2)"},
        {"a whole file", [&] { put("Seggi.tvd", 2 * 216); substitutes("SosSeggi.tvd", {2}); }, "Seggi.tvd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        c.setUp();
        const fs::path file = folder_ / c.file;
        EXPECT_EQ(core::partRecordReferences(file), c.named);
        const std::string shown = "Elezioni/Comunali/05-06-24/" + c.file;
        EXPECT_EQ(core::incompleteFileMessage(file, "T").text,
                  "Il file " + shown + " è incompleto" + (c.named.empty() ? "" : "\n" + c.named));
        if (!c.named.empty()) {
            EXPECT_NE(core::partRecordQuestion(file, 1).text.find(c.named + ". Metterlo da parte"), std::string::npos);
        }
    }
}

}  // namespace
