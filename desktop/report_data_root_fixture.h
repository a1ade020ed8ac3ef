#pragma once
// A fresh data root set up as the program sets it up, with its report database open: what the
// tests of the report layout and of the report runs start from.
#include "desktop/desktop_program.h"
#include "platform/db/database.h"
#include "platform/db/report_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace desktop {

class ReportDataRootFixture : public ::testing::Test {
protected:
    ReportDataRootFixture() {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("borv-reports-" + std::to_string(random()));
        setenv("TOLVARINE_ROOT", root_.c_str(), 1);
        EXPECT_TRUE(prepareDataRoot(root_).isEmpty());
        database_ = db::Database::open(db::reportDatabasePath(root_ / "Stampe"));
    }
    ~ReportDataRootFixture() override {
        database_.reset();
        unsetenv("TOLVARINE_ROOT");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path root_;
    std::shared_ptr<db::Database> database_;
};

}  // namespace desktop
