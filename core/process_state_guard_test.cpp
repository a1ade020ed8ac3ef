// Linked into every test program: a test that leaves the process otherwise than it found it (the
// data read-only, a journal kept for the next start, a save or a form's handler still standing)
// would change what every later test in the same process sees. Such a test is named, the state
// put back, and the program ends failing, so that the test fails alone as well as in a whole run.
#include "core/form_reads.h"
#include "core/kept_journal.h"
#include "core/read_only_data.h"
#include "core/save_journal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class ProcessStateGuard : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::string left;
        if (core::journalKeptForNextStart()) left += " a journal kept for the next start;";
        if (core::dataReadOnly()) left += " the data read-only;";
        if (core::StagedSave::current()) left += " a save open;";
        if (core::ReadingAs::current()) left += " a form's reads standing;";
        if (left.empty()) return;
        std::fprintf(stderr, "%s.%s left the process with%s\n", test.test_suite_name(), test.name(), left.c_str());
        core::forgetKeptJournal();
        core::setDataReadOnly(false);
        leaked_ = true;
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        if (leaked_) std::_Exit(1);
    }
    bool leaked_ = false;
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateGuard);
    return true;
}();

}  // namespace
