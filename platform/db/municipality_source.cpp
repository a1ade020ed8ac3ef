/*
 * Reads the municipality CSV into rows and drops those that would mislead the searches. Parsing is
 * strict and stops at the first malformed line; the filter runs afterwards on the full list and
 * keeps its order.
 */
#include "platform/db/municipality_source.h"

#include "platform/db/db_error.h"

#include <algorithm>
#include <set>
#include <utility>

namespace db {
namespace {

// The loop runs one step past the end so that the last field is closed too: "a;b;" gives three
// fields, the last empty. The views point into the line and are valid only as long as its text.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ';') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

[[noreturn]] void malformed(int lineNumber) {
    throw DbError(DbErrorCode::BadSource, "comuni.csv: riga " + std::to_string(lineNumber) + " non valida");
}

}  // namespace

std::vector<MunicipalityRow> parseMunicipalityCsv(std::string_view csv) {
    std::vector<MunicipalityRow> rows;
    int lineNumber = 0;
    // Blank lines are skipped but counted, so an error names the line as an editor shows it. Empty
    // input gives no rows and no error, because even the heading is checked only inside the loop.
    while (!csv.empty()) {
        const std::size_t end = csv.find('\n');
        std::string_view line = csv.substr(0, end);
        csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 1) {
            if (line != "code;province;name;active") malformed(lineNumber);
            continue;
        }
        if (line.empty()) continue;
        const auto fields = splitFields(line);
        if (fields.size() != 4 || fields[0].size() != 4 || fields[1].empty() || fields[2].empty() ||
            (fields[3] != "0" && fields[3] != "1"))
            malformed(lineNumber);
        rows.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), fields[3] == "1"});
    }
    return rows;
}

std::vector<MunicipalityRow> searchableRows(const std::vector<MunicipalityRow>& rows) {
    // The active names are gathered first because the active twin may come after the suppressed
    // row, as with FORLI'. The key includes the kind, so a country never displaces a municipality
    // of the same name.
    std::set<std::pair<bool, std::string>> activeNames;
    for (const auto& row : rows)
        if (row.active) activeNames.emplace(row.isForeign(), row.name);
    std::vector<MunicipalityRow> kept;
    for (const auto& row : rows)
        if (row.active || !activeNames.contains({row.isForeign(), row.name})) kept.push_back(row);
    return kept;
}

}  // namespace db
