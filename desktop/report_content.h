#pragma once
// What a report shows at the moment it runs: its definition applied to the rows the report
// tables hold, every cell already written as its column shows it. Reading it all before the run
// returns is what lets a printout remove its rows right after.
#include "platform/report/report_definition.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct ReportSection {
    std::string table;
    std::vector<std::string> headings;
    std::vector<bool> rightAligned;            // numbers line up on the right
    std::vector<std::vector<std::string>> rows;
};

struct ReportContent {
    std::string title;
    std::vector<ReportSection> sections;
};

// The rows of each table the definition shows, in the order they were added.
ReportContent readReportContent(const report::ReportDefinition& definition,
                                const std::shared_ptr<db::Database>& reportDatabase);

// The report file `reportFileName` of the data root's Stampe with its rows. Throws
// std::runtime_error with the message for the person when the definition is missing or
// unreadable, or names tables or fields the report database lacks.
ReportContent loadReportContent(const std::filesystem::path& dataRoot, std::string_view reportFileName);

}  // namespace desktop
