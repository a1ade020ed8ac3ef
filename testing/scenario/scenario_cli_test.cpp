// The command line: failure lines, the totals line last, and the exit status.
#include "testing/demo/demo_forms.h"
#include "testing/scenario/scenario_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace harness {
namespace {

class ScenarioCli : public ::testing::Test {
protected:
    ScenarioCli() {
        // mkdtemp writes the chosen name into its argument, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/borv-scn-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        demo::registerDemoForms(env_.forms);
    }
    ~ScenarioCli() override {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

    int runMain(std::vector<std::string> files, std::string& output) {
        // The first entry stands for the program name, which runScenarioMain does not play as a
        // file; its loop starts at 1.
        std::vector<char*> argv{const_cast<char*>("borv_scenario")};
        // The pointers refer to the buffers of the strings in files, so that vector must stay
        // unchanged until the call below returns.
        for (auto& f : files) argv.push_back(f.data());
        ::testing::internal::CaptureStdout();
        const int status = runScenarioMain(static_cast<int>(argv.size()), argv.data(), env_);
        output = ::testing::internal::GetCapturedStdout();
        return status;
    }

    std::filesystem::path folder_;
    ScenarioEnvironment env_;
};

TEST_F(ScenarioCli, AWrongExpectationGivesItsLineTheTotalsAndExitStatusOne) {
    const auto good = write("good.scn", "start\ntype frmDemo.txtNome \"anna\"\nexpect frmDemo.lblEco caption \"Nome: anna\"\n");
    const auto wrong = write("wrong.scn", "start\ntype frmDemo.txtNome \"anna\"\nexpect frmDemo.lblEco caption \"Nome: anne\"\n");
    std::string output;
    // Setting up with start and type adds nothing to the totals; the single expectation gives the
    // 1.
    EXPECT_EQ(runMain({good}, output), 0);
    EXPECT_EQ(output, "1 passed, 0 failed\n");
    EXPECT_EQ(runMain({good, wrong}, output), 1);
    EXPECT_EQ(output,
              "wrong.scn:3: expect frmDemo.lblEco caption \"Nome: anne\": found \"Nome: anna\"\n"
              "1 passed, 1 failed\n");
}

TEST_F(ScenarioCli, EachFileGetsAFreshDataRoot) {
    const auto first = write("a.scn", "file Params/x.dat size 3\nexpect file Params/x.dat size 3\n");
    const auto second = write("b.scn", "expect file Params/x.dat missing\n");
    std::string output;
    // With a shared data root the second file would find Params/x.dat and fail. The 2 comes from
    // one expectation in each file, since creating x.dat is not counted.
    EXPECT_EQ(runMain({first, second}, output), 0);
    EXPECT_EQ(output, "2 passed, 0 failed\n");
}

TEST_F(ScenarioCli, AFileThatCannotBeReadFails) {
    std::string output;
    EXPECT_EQ(runMain({(folder_ / "none.scn").string()}, output), 1);
    // The message also holds the full path in a temporary folder whose name changes, so the test
    // looks for fixed parts of the output.
    EXPECT_NE(output.find("none.scn: cannot read"), std::string::npos);
    EXPECT_NE(output.find("0 passed, 1 failed\n"), std::string::npos);
}

}  // namespace
}  // namespace harness
