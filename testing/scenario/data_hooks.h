#pragma once
// What the scenario statements about the report database and the report runs need from the
// database side: copy-data, "table ... add", "expect table" and "expect report". The database
// layer fills these in; a statement whose hook is missing fails with a line saying so.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace harness {

class Session;

struct FieldValue {
    std::string field;
    std::string value;
};

// One report run as a scenario checks it: the settings it ran with and the rows of the report
// tables at that moment, each row's fields as text, in insertion order.
struct ReportTableView {
    std::string name;
    std::vector<std::vector<FieldValue>> rows;
};

struct ReportRunView {
    std::string file;
    std::string title;
    int destination = 0;
    std::vector<ReportTableView> tables;
    std::size_t reports = 1;   // a split run's reports, one per value of the field it is split by
};

struct DataHooks {
    // Runs on each fresh session before the first statement (installs the capturing engine).
    std::function<void(Session&)> prepareSession;
    // Installs what the program ships into the data root. Returns "" or what went wrong.
    std::function<std::string(Session&)> copyData;
    // Adds one row to a report table. Returns "" or what went wrong.
    std::function<std::string(Session&, const std::string& table, const std::vector<FieldValue>& fields)> addTableRow;
    // The rows of a report table now; nullopt with `error` set when it cannot be read.
    std::function<std::optional<long>(Session&, const std::string& table, std::string& error)> tableRowCount;
    // Every report run so far, oldest first.
    std::function<std::vector<ReportRunView>(Session&)> reportRuns;
};

}  // namespace harness
