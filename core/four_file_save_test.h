#pragma once
// The save the journal tests and the start's tests play: four files of two folders, one record
// patched in place, one appended, one file shortened and one made.
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/test_root.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/wait.h>
#include <unistd.h>

namespace core::testing {

class FourFileSaveTest : public RootTest {
protected:
    void SetUp() override {
        folder_ = root_ / "Elezioni" / "Politiche" / "01-01-24";
        root_.put("Elezioni/Politiche/01-01-24/Seggi.tvd", "AAAABBBBCCCC");
        root_.put("Elezioni/Politiche/01-01-24/SosSeggi.tvd", "1111");
        root_.put("Params/Conprev.dat", "rates");
    }
    void TearDown() override { core::setSaveFaultHook(nullptr); }

    std::error_code saveEverything(std::filesystem::path* failed = nullptr) {
        core::SaveTransaction save;
        auto members = core::RecordFile::open(folder_, "Seggi.tvd", 4);
        auto substitutes = core::RecordFile::open(folder_, "SosSeggi.tvd", 4);
        members.write(2, bytesOf("bbbb"));
        substitutes.append(bytesOf("2222"));
        core::StagedSave::current()->replace(root_ / "Params" / "Conprev.dat", bytesOf("r"));
        core::StagedSave::current()->replace(folder_ / "Quartum.tvd", bytesOf("QQQQ"));
        const std::error_code error = save.commit();
        if (failed) *failed = save.failedFile();
        return error;
    }

    // Runs saveEverything() in a child process that ends at the `nth` step of kind `kind` (counted
    // from 0), leaving its journal.
    void killedAt(core::SaveStep kind, int nth) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            stopKind_ = kind;
            stopNth_ = nth;
            core::setSaveFaultHook(killAtChosenStep);
            ::_exit(saveEverything() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(WEXITSTATUS(status), 9);
        ASSERT_TRUE(core::saveJournalPending());
    }

    // saveEverything() failing as "Params/Conprev.dat", written, is flushed, and its undo failing as
    // that file is put back: the others go back, the journal stays marked (kUndoFailed).
    std::error_code saveWhoseUndoFails() {
        conprevFlushFailed_ = false;
        core::setSaveFaultHook(failConprevFlushThenItsUndo);
        const std::error_code error = saveEverything();
        core::setSaveFaultHook(nullptr);
        return error;
    }

    // The four files side by side: "none" for a missing one, "<folder>" for a folder in its place.
    std::string state() const {
        namespace fs = std::filesystem;
        const auto of = [&](const fs::path& file) {
            return fs::is_directory(fs::symlink_status(file)) ? std::string("<folder>")
                   : fs::exists(fs::symlink_status(file))    ? contentOf(file)
                                                              : std::string("none");
        };
        return of(folder_ / "Seggi.tvd") + "|" + of(folder_ / "SosSeggi.tvd") + "|" + of(root_ / "Params" / "Conprev.dat") +
               "|" + of(folder_ / "Quartum.tvd");
    }

    static constexpr std::string_view kBefore = "AAAABBBBCCCC|1111|rates|none";
    static constexpr std::string_view kAfter = "AAAAbbbbCCCC|11112222|r|QQQQ";
    static constexpr std::string_view kUndoFailed = "AAAABBBBCCCC|1111|r|none";

    std::filesystem::path folder_;

private:
    static std::error_code killAtChosenStep(core::SaveStep step, const std::filesystem::path&) {
        if (step == stopKind_ && stopNth_-- == 0) ::_exit(9);
        return {};
    }
    static std::error_code failConprevFlushThenItsUndo(core::SaveStep step, const std::filesystem::path& file) {
        if (file.filename() != "Conprev.dat") return {};
        if (step == core::SaveStep::FileFlush) conprevFlushFailed_ = true;
        if (step == core::SaveStep::FileFlush || (step == core::SaveStep::FileWrite && conprevFlushFailed_))
            return std::make_error_code(std::errc::io_error);
        return {};
    }
    static inline bool conprevFlushFailed_ = false;
    static inline core::SaveStep stopKind_ = core::SaveStep::FileWrite;
    static inline int stopNth_ = 0;
};

}  // namespace core::testing
