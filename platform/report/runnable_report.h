#pragma once
// A report file ready to run: its definition, read from the data root's Stampe, checked against
// the report database whose tables it shows. The desktop's engine and the tests' engine open a
// report the same way and fail with the same words.
#include "platform/db/database.h"
#include "platform/report/report_definition.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace report {

struct RunnableReport {
    ReportDefinition definition;
    std::shared_ptr<db::Database> database;
};

// Throws std::runtime_error with the message for the person: "Report inesistente: NAME" when
// Stampe holds no definition of that name, "Il report NAME usa campi inesistenti: TABLE.FIELD"
// when it names what the report database lacks; ReportDefinitionError for a definition that
// cannot be read; db::DbError when the report database cannot be opened.
RunnableReport openReport(const std::filesystem::path& dataRoot, std::string_view reportFileName);

}  // namespace report
