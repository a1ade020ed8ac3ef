#include "platform/report/report_definition.h"

#include "core/number_writers.h"
#include "platform/db/db_error.h"
#include "platform/db/shipped_data.h"

namespace report {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::vector<std::string> splitColumnParts(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '|') {
            parts.emplace_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}

ColumnFormat formatNamed(std::string_view name, std::size_t line) {
    if (name == "text") return ColumnFormat::Text;
    if (name == "##,##0.00") return ColumnFormat::Amount;
    if (name == "#####") return ColumnFormat::WholeOrBlank;
    throw ReportDefinitionError(line, "formato sconosciuto \"" + std::string(name) + "\"");
}

}  // namespace

ReportDefinition parseReportDefinition(std::string_view text) {
    ReportDefinition definition;
    bool hasTitle = false;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) throw ReportDefinitionError(lineNumber, "manca \":\"");
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        if (key == "title") {
            if (hasTitle) throw ReportDefinitionError(lineNumber, "titolo ripetuto");
            definition.title = value;
            hasTitle = true;
        } else if (key == "table") {
            if (value.empty()) throw ReportDefinitionError(lineNumber, "tabella senza nome");
            definition.tables.push_back({std::string(value), {}});
        } else if (key == "column") {
            if (definition.tables.empty()) throw ReportDefinitionError(lineNumber, "colonna prima di una tabella");
            const auto parts = splitColumnParts(value);
            if (parts.size() != 3 || parts[0].empty())
                throw ReportDefinitionError(lineNumber, "la colonna vuole \"campo | intestazione | formato\"");
            definition.tables.back().columns.push_back({parts[0], parts[1], formatNamed(parts[2], lineNumber)});
        } else {
            throw ReportDefinitionError(lineNumber, "voce sconosciuta \"" + std::string(key) + "\"");
        }
    }
    if (!hasTitle) throw ReportDefinitionError(lineNumber, "manca il titolo");
    if (definition.tables.empty()) throw ReportDefinitionError(lineNumber, "nessuna tabella");
    for (const auto& table : definition.tables)
        if (table.columns.empty()) throw ReportDefinitionError(lineNumber, "la tabella " + table.table + " non ha colonne");
    return definition;
}

ReportDefinition loadReportDefinition(const std::filesystem::path& file) {
    std::string text;
    try {
        text = db::readWholeFile(file);
    } catch (const db::DbError& e) {
        throw ReportDefinitionError(0, e.what());
    }
    return parseReportDefinition(text);
}

std::vector<std::string> missingNames(const ReportDefinition& definition, db::Database& reportDatabase) {
    std::vector<std::string> missing;
    for (const auto& view : definition.tables) {
        try {
            const db::TableSchema& schema = reportDatabase.table(view.table);
            for (const auto& column : view.columns)
                if (!schema.findColumn(column.field)) missing.push_back(view.table + "." + column.field);
        } catch (const db::DbError&) {
            missing.push_back(view.table);
        }
    }
    return missing;
}

std::string formatCell(ColumnFormat format, const db::Value& value) {
    if (format == ColumnFormat::Text || db::isNull(value) || std::holds_alternative<std::string>(value))
        return db::valueText(value);
    if (const auto* amount = std::get_if<core::Currency>(&value)) {
        return format == ColumnFormat::Amount ? core::AmountFormat::show(*amount)
                                              : core::formatNumber(*amount, core::NumberPattern::WholeOrBlank);
    }
    const double number = std::holds_alternative<double>(value) ? std::get<double>(value)
                                                                : static_cast<double>(std::get<std::int64_t>(value));
    return format == ColumnFormat::Amount ? core::AmountFormat::show(number)
                                          : core::formatNumber(number, core::NumberPattern::WholeOrBlank);
}

}  // namespace report
