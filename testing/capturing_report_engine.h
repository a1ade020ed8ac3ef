#pragma once
// The report engine of the tests: each run finds and reads the report's definition in Stampe,
// as the desktop engine does, and records the settings of the run with a snapshot of every
// report table, so that a test sees exactly what the report would have printed.
#include "platform/report/report_definition.h"
#include "platform/report/report_engine.h"
#include "testing/report_snapshot.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace harness {

struct CapturedRun {
    std::string reportFileName;
    std::string windowTitle;
    report::Destination destination = report::Destination::Window;
    bool ran = false;
    std::string error;                                 // why the run failed
    std::optional<report::ReportDefinition> definition;
    ReportSnapshot tables;                             // every report table as the run read it
    std::size_t reports = 1;                           // a split run's reports, one per value of its field

    // The rows of a table the report shows, each cell as its column shows it. Empty when the
    // report does not show the table.
    std::vector<std::vector<std::string>> shownRows(std::string_view table) const;
};

class CapturingReportEngine : public report::ReportEngine {
public:
    // The data root whose Stampe holds the definitions and the report database; by default the
    // program's data root at the moment of each run.
    CapturingReportEngine() = default;
    explicit CapturingReportEngine(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {}

    // Fails when the definition is missing, unreadable or names what the report database lacks.
    bool run() override;
    std::string lastError() const override { return lastError_; }

    const std::vector<CapturedRun>& runs() const { return runs_; }
    // The last run; throws std::out_of_range when nothing ran.
    const CapturedRun& lastRun() const;

    // The next run fails with this error after recording its snapshot (to test what a printout
    // does when its report cannot run).
    void failNextRun(std::string error) { pendingFailure_ = std::move(error); }

private:
    std::optional<std::filesystem::path> dataRoot_;
    std::vector<CapturedRun> runs_;
    std::string lastError_;
    std::optional<std::string> pendingFailure_;
};

}  // namespace harness
