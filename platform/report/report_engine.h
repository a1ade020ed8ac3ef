#pragma once
// The report engine as the printouts drive it: set the report file, the window title and the
// destination, then run. A value not set again keeps the one it had at the previous run.
#include <string>
#include <utility>

namespace report {

class RunProgress;

enum class Destination { Window = 0, Printer = 1 };

class ReportEngine {
public:
    virtual ~ReportEngine() = default;

    void setReportFileName(std::string name) { reportFileName_ = std::move(name); }
    void setWindowTitle(std::string title) { windowTitle_ = std::move(title); }
    void setDestination(Destination d) { destination_ = d; }

    // The next run split by the value of `table`.`field`: a report of its own for each value,
    // laid out one after the other into one output, the progress told of each as a step of
    // `steps` ("Seggi stampati": the member lists of all stations). Unlike the other settings,
    // the run puts it back to one report.
    void splitNextRun(std::string table, std::string field, std::string steps) {
        splitTable_ = std::move(table);
        splitField_ = std::move(field);
        splitSteps_ = std::move(steps);
    }
    // Where a split run shows how far it has gone and may be cancelled; none by default.
    void setProgress(RunProgress* progress) { progress_ = progress; }
    RunProgress* progress() const { return progress_; }

    const std::string& reportFileName() const { return reportFileName_; }
    const std::string& windowTitle() const { return windowTitle_; }
    Destination destination() const { return destination_; }

    // Runs the report with the current settings. The report tables' rows are read before this
    // returns. Returns true when the report ran; false with `lastError()` telling why.
    virtual bool run() = 0;
    virtual std::string lastError() const { return {}; }

protected:
    // The split of this run (empty names for none), taken out of the settings so that the next
    // run is whole again.
    struct Split {
        std::string table;
        std::string field;
        std::string steps;
    };
    Split takeSplit() {
        Split split{std::move(splitTable_), std::move(splitField_), std::move(splitSteps_)};
        splitTable_.clear();
        splitField_.clear();
        splitSteps_.clear();
        return split;
    }

private:
    std::string splitTable_;
    std::string splitField_;
    std::string splitSteps_;
    RunProgress* progress_ = nullptr;
    std::string reportFileName_;
    std::string windowTitle_;
    Destination destination_ = Destination::Window;
};

}  // namespace report
