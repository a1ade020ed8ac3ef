#pragma once
// The report engine as the printouts drive it: set the report file, the window title and the
// destination, then run. A value not set again keeps the one it had at the previous run.
#include <string>

namespace report {

enum class Destination { Window = 0, Printer = 1 };

class ReportEngine {
public:
    virtual ~ReportEngine() = default;

    void setReportFileName(std::string name) { reportFileName_ = std::move(name); }
    void setWindowTitle(std::string title) { windowTitle_ = std::move(title); }
    void setDestination(Destination d) { destination_ = d; }

    const std::string& reportFileName() const { return reportFileName_; }
    const std::string& windowTitle() const { return windowTitle_; }
    Destination destination() const { return destination_; }

    // Runs the report with the current settings. The report tables' rows are read before this
    // returns. Returns true when the report ran; false with `lastError()` telling why.
    virtual bool run() = 0;
    virtual std::string lastError() const { return {}; }

private:
    std::string reportFileName_;
    std::string windowTitle_;
    Destination destination_ = Destination::Window;
};

}  // namespace report
