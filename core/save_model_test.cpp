// Saves checked against a model: random writes, length changes, whole rewrites and record edits
// over a few files, each file's expected content kept as a plain byte array. Every save is staged
// (its reads checked against the model), then run in a child process killed at a random step; the
// start that follows must leave every file wholly as before the save or wholly as after it.
#include "core/save_journal.h"
#include "core/save_recovery.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Content = std::vector<std::uint8_t>;

using core::testing::contentOf;

// Which fields count depends on the kind: Write uses offset and data, Resize only length, Replace
// only data, and EditRecords uses offset, recordLength, records and data.
struct Change {
    enum Kind { Write, Resize, Replace, EditRecords } kind;
    std::size_t file;
    std::uint64_t offset;
    Content data;  // what is written, or the new content; for an edit, the field put in every third record
    std::uint64_t length = 0;
    std::size_t recordLength = 0;
    std::uint64_t records = 0;
};

// Stages `change` into the open save.
void stage(const Change& change, const fs::path& file) {
    // Dereferenced unchecked, so a SaveTransaction must be open before any change is staged.
    core::StagedSave& save = *core::StagedSave::current();
    switch (change.kind) {
    case Change::Write: save.write(file, change.offset, change.data); break;
    case Change::Resize: save.resize(file, change.length); break;
    case Change::Replace: save.replace(file, change.data); break;
    case Change::EditRecords:
        save.editRecords(file, change.offset, change.recordLength, change.records,
                         [&](std::uint64_t index, core::StagedSave::RecordEdit& record) {
                             // The remainder keeps the field inside its record while moving it
                             // about: with recordLength 10 and 4 bytes of data, index 9 puts it at
                             // 9 % 7 = 2, covering bytes 2 to 5. It needs data no longer than the
                             // record, or the unsigned subtraction wraps.
                             if (index % 3 == 0) record.put(index % (change.recordLength - change.data.size() + 1), change.data);
                             return true;
                         });
        break;
    }
}

// The same change on the model.
void applyToModel(const Change& change, Content& model) {
    // Only ever lengthens, filling with zeros. A model of 10 bytes written at offset 15 with 3
    // bytes becomes 18 long, bytes 10 to 14 zero.
    const auto grow = [&](std::uint64_t to) {
        if (model.size() < to) model.resize(static_cast<std::size_t>(to), 0);
    };
    switch (change.kind) {
    case Change::Write:
        grow(change.offset + change.data.size());
        std::copy(change.data.begin(), change.data.end(), model.begin() + static_cast<std::ptrdiff_t>(change.offset));
        break;
    case Change::Resize: model.resize(static_cast<std::size_t>(change.length), 0); break;
    case Change::Replace: model = change.data; break;
    case Change::EditRecords:
        // Steps over the same records that stage() puts into. With 5 records these are 0 and 3;
        // record 4, left alone, does not lengthen the file.
        for (std::uint64_t index = 0; index < change.records; index += 3) {
            const std::uint64_t start = change.offset + index * change.recordLength;
            // A record put into is completed with zeros where it lay past the end.
            grow(start + change.recordLength);
            // Must stay the same formula as in stage(), or model and save part ways.
            const std::uint64_t at = start + index % (change.recordLength - change.data.size() + 1);
            std::copy(change.data.begin(), change.data.end(), model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        break;
    }
}

class SaveModelTest : public core::testing::RootTest {
protected:
    Content randomBytes(std::size_t size) {
        Content bytes(size);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random_() % 4 == 0 ? 0 : 'a' + random_() % 26);
        return bytes;
    }
    // From 0 to n - 1; zero is answered apart because a remainder by zero is undefined.
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }

    // Expects the content as the earlier changes of the same save leave it, since offsets and
    // lengths are drawn around the file's current size.
    Change randomChange(const std::vector<Content>& model) {
        Change change{};
        change.file = below(files_.size());
        const std::uint64_t size = model[change.file].size();
        switch (below(4)) {
        case 0:
            change.kind = Change::Write;
            // May start up to 2999 bytes past the end, so that gaps are tried too.
            change.offset = below(size + 3000);
            change.data = randomBytes(1 + below(below(2) ? 20 : 6000));
            break;
        case 1:
            change.kind = Change::Resize;
            // Half the time cuts to between nothing and the present size, otherwise adds 0 to 4999
            // bytes.
            change.length = below(2) ? below(size + 1) : size + below(5000);
            break;
        case 2: {
            change.kind = Change::Replace;
            // Starting from the present content makes the new one share long stretches with the
            // old; it is then cut or padded and up to 29 bytes are overwritten.
            change.data = model[change.file];
            change.data.resize(static_cast<std::size_t>(below(14000)), 'z');
            for (int n = static_cast<int>(below(30)); n > 0 && !change.data.empty(); --n)
                change.data[below(change.data.size())] = static_cast<std::uint8_t>(random_());
            break;
        }
        default:
            change.kind = Change::EditRecords;
            change.recordLength = 1 + below(300);
            // Chosen without regard to the file's size, so the records may lie within the file,
            // across its end or beyond it.
            change.offset = below(200);
            change.records = 1 + below(80);
            // Between 1 and 4 bytes and never more than recordLength, which the position formula
            // relies on.
            change.data = randomBytes(1 + below(std::min<std::size_t>(change.recordLength, 4)));
            break;
        }
        return change;
    }

    std::vector<Content> onDisk() const {
        std::vector<Content> now;
        for (const fs::path& file : files_) {
            // A missing file counts as empty, so the comparisons cannot tell the two apart.
            const std::string text = fs::exists(file) ? contentOf(file) : std::string();
            now.emplace_back(text.begin(), text.end());
        }
        return now;
    }

    // The fixed seed makes the drawn changes repeatable from run to run.
    std::mt19937_64 random_{38};
    std::vector<fs::path> files_;
};

int stepsLeft = 0;
// With stepsLeft at 2, two steps pass and the third ends the process at once, running no
// destructors. Below zero it no longer kills, so a save with fewer steps runs to its end.
std::error_code killWhenNoStepsLeft(core::SaveStep, const fs::path&) {
    if (stepsLeft-- == 0) ::_exit(9);
    return {};
}

TEST_F(SaveModelTest, RandomSavesKilledAtRandomStepsComeBackWhole) {
    files_ = {root_ / "Params" / "Conprev.dat", root_ / "Elezioni" / "Politiche" / "01-01-24" / "Dipend.tvd",
              root_ / "Elezioni" / "Politiche" / "01-01-24" / "Seggi.tvd"};
    fs::create_directories(files_[1].parent_path());
    fs::create_directories(files_[0].parent_path());
    std::vector<Content> model(files_.size());
    int killed = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Change> changes;
        std::vector<Content> after = model;
        for (int n = 1 + static_cast<int>(below(5)); n > 0; --n) {
            // Drawn against `after`, not `model`, so that several changes to one file build on
            // each other in the order they are staged.
            changes.push_back(randomChange(after));
            applyToModel(changes.back(), after[changes.back().file]);
        }
        const auto save = [&] {
            core::SaveTransaction transaction;
            for (const Change& change : changes) stage(change, files_[change.file]);
            return transaction.commit();
        };
        // Staged, the files read as the model says, and nothing reaches the disk without a commit.
        {
            // Goes out of scope uncommitted, which the disk check below depends on.
            core::SaveTransaction transaction;
            for (const Change& change : changes) stage(change, files_[change.file]);
            for (std::size_t f = 0; f < files_.size(); ++f) {
                core::StagedSave& staged = *core::StagedSave::current();
                if (!staged.touches(files_[f])) continue;
                Content read(static_cast<std::size_t>(staged.length(files_[f])));
                staged.read(files_[f], 0, read);
                ASSERT_TRUE(read == after[f]) << "file " << f;
            }
        }
        ASSERT_TRUE(onDisk() == model);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Drawn from the child's copy of the generator, leaving the parent's sequence
            // untouched.
            stepsLeft = static_cast<int>(below(24));
            // Installed in the child only, so the recovery run by the parent is not killed.
            core::setSaveFaultHook(killWhenNoStepsLeft);
            ::_exit(save() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // Status 9 is a kill and 0 a save that finished; 1 means that commit returned an error.
        ASSERT_NE(WEXITSTATUS(status), 1) << "the save failed";
        killed += WEXITSTATUS(status) == 9;
        core::RecoveryReport report;
        ASSERT_FALSE(core::recoverInterruptedSave(&report));
        EXPECT_NE(report.outcome, core::RecoveryReport::Outcome::SetAside) << report.message();
        const std::vector<Content> now = onDisk();
        // All files are compared together, so one file old and another new fails even if each is
        // whole by itself.
        ASSERT_TRUE(now == model || now == after);
        // Either outcome is allowed, so the next round builds on what the disk really holds.
        model = now;
    }
    // Guards against a test that passes because hardly any of the 60 saves was interrupted.
    EXPECT_GT(killed, 15);
}

}  // namespace
