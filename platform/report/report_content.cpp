/*
 * Turns a report definition and the rows of its tables into finished text lines with their layout.
 * buildContent does the work for plain and split reports alike; it reaches data only through two
 * callbacks, one that reads a table's rows and one that gives a heading field's value. For a plain
 * report both go straight to the database. For a split one they go to SplitRows, which collects
 * the split values first, then reads each table once and hands each report its own share. Within a
 * table, all rows are gathered before any line is written, because which columns print depends on
 * the whole table.
 */
#include "platform/report/report_content.h"

#include "core/blanks.h"
#include "core/number_writers.h"
#include "core/text_case.h"
#include "platform/db/record_set.h"
#include "platform/db/statement.h"
#include "platform/report/runnable_report.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace report {
namespace {

std::string trimmed(std::string_view text) { return std::string(core::trimBlanks(text)); }

// The first row's value of a field, for the heading; blank when the table has no row.
std::string firstRowValue(const std::shared_ptr<db::Database>& database, const FieldReference& reference) {
    db::RecordSet rows(database, reference.table);
    return rows.isPastLast() ? std::string() : trimmed(formatCell(ColumnFormat::Text, rows.field(reference.field)));
}

// Replaces each "{...}" in a heading text. When the text has placeholders and all of them come out
// blank, the fixed words go too: "Seat: {T.F}" with a blank F gives an empty text, not "Seat: ". A
// text without placeholders is returned unchanged.
std::string fillPlaceholders(std::string_view text, const RunFields& run,
                             const std::function<std::string(const FieldReference&)>& fieldValue) {
    std::string filled;
    bool anyPlaceholder = false;
    bool anyValue = false;
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        // A missing "{" leaves both positions at npos, so the one test below covers no placeholder
        // left and a brace that is never closed; either way the rest is copied literally.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            filled += text;
            break;
        }
        filled += text.substr(0, open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        std::string value;
        if (name == "institution") {
            value = trimmed(run.institution);
        } else if (name == "print date") {
            value = core::toDdMmYyyy(run.printDate);
        } else {
            // Any other name is "table.field", split at its first dot.
            const std::size_t dot = name.find('.');
            value = fieldValue({std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))});
        }
        anyPlaceholder = true;
        anyValue = anyValue || !value.empty();
        filled += value;
        text.remove_prefix(close + 1);
    }
    return anyPlaceholder && !anyValue ? std::string() : filled;
}

// A cell that says nothing: blanks, or the dash the printouts write for "none".
bool saysNothing(std::string_view cell) {
    const std::string_view text = core::trimBlanks(cell);
    return text.empty() || text == "-";
}

// A number of a summed column as its total counts it: amounts, whole numbers, or the text of an
// amount as the table holds it ("1.234,50"); anything else counts nothing.
core::Currency summand(const db::Value& value) {
    if (const auto* amount = std::get_if<core::Currency>(&value)) return *amount;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return core::Currency::fromWhole(*whole);
    if (const auto* number = std::get_if<double>(&value)) return core::AmountFormat::round(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return core::AmountFormat::readBack(*text).value_or(core::Currency());
    return {};
}

// Calls `visit` with the values of `fields` of every row of `table`, in the order the rows were
// added: one query for the whole table, as a long report reads thousands of rows.
template <class Visit>
void forEachRow(db::Database& database, const std::string& table, const std::vector<std::string>& fields,
                const std::optional<RowFilter>& filter, Visit visit) {
    // Names are looked up in the schema first: the query is written with the schema's own
    // spelling, and each column's declared type decides how its value is read back.
    const db::TableSchema& schema = database.table(table);
    std::string list;
    std::vector<db::ColumnType> types;
    for (const std::string& field : fields) {
        const db::Column& column = schema.column(field);
        list += (list.empty() ? "" : ", ") + db::quotedName(column.name);
        types.push_back(column.type);
    }
    std::string where;
    if (filter) where = " WHERE " + db::quotedName(schema.column(filter->field).name) + (filter->filled ? " IS NOT NULL" : " IS NULL");
    db::Statement& select = database.prepare("SELECT " + list + " FROM " + db::quotedName(schema.name) + where + " ORDER BY rowid");
    // One buffer serves every row and is overwritten by the next step, so a visitor must copy
    // whatever it wants to keep after it returns.
    std::vector<db::Value> values(fields.size());
    while (select.step()) {
        for (std::size_t i = 0; i < fields.size(); ++i) values[i] = select.columnValue(static_cast<int>(i), types[i]);
        visit(values);
    }
}

// Where a report's rows come from: the report database, or the rows of one value of the field a
// report is split by.
using RowVisit = std::function<void(const std::vector<db::Value>&)>;
using RowReader = std::function<void(const std::string& table, const std::vector<std::string>& fields,
                                     const std::optional<RowFilter>& filter, const RowVisit& visit)>;
using FieldValue = std::function<std::string(const FieldReference&)>;

// The reader holds a reference to the database, which must therefore outlive it.
RowReader databaseRows(db::Database& database) {
    return [&database](const std::string& table, const std::vector<std::string>& fields,
                       const std::optional<RowFilter>& filter, const RowVisit& visit) {
        forEachRow(database, table, fields, filter, visit);
    };
}

// A stored value as the column prints it: by its name when the column gives it one.
std::string shownValue(const ReportColumn& column, std::string cell) {
    if (column.names.empty()) return cell;   // most columns: a long report asks for every cell
    // Blanks around the stored value are ignored in the comparison. The first matching name wins,
    // and a value without a name prints as it is stored.
    const std::string_view value = core::trimBlanks(cell);
    for (const auto& [stored, name] : column.names)
        if (stored == value) return name;
    return cell;
}

// The first row of a one-row table as lines "label  value"; an empty table prints nothing. The
// values line up on the right, under one another, whatever their kind. A line with several fields
// prints each in a value column of its own, under the headings of "values:"; an optional line whose
// fields are all blank is left out; a line that sums the lines above it prints as a total.
ReportSection labelledLines(const RowReader& readRows, const ReportTableView& view) {
    // The fields of all lines are laid out in one flat list, line after line, and read in a single
    // query; the loop that writes the lines walks the values in the same order.
    std::vector<std::string> fields;
    std::size_t valueColumns = std::max<std::size_t>(1, view.valueHeadings.size());
    for (const ReportColumn& column : view.columns) {
        fields.push_back(column.field);
        fields.insert(fields.end(), column.moreFields.begin(), column.moreFields.end());
        valueColumns = std::max(valueColumns, column.moreFields.size() + 1);
    }
    // The sum marker is no field of the table, so it must not reach the query. The writing loop
    // takes no value for it either, which keeps the two in step.
    std::erase(fields, std::string(kSumOfLinesAbove));
    std::optional<std::vector<db::Value>> first;
    // A reader offers no way to stop early, so later rows are visited and ignored.
    readRows(view.table, fields, std::nullopt, [&](const std::vector<db::Value>& values) {
        if (!first) first = values;
    });
    ReportSection section;
    section.columnHeadings = !view.valueHeadings.empty();
    section.keepTogether = true;
    // A single value column leaves part of the page free: 0.5 + 0.3 = 0.8. Several columns fill
    // it: with three, the label has 0.4 and each value 0.6 / 3 = 0.2.
    const double labelWidth = valueColumns == 1 ? 0.5 : 0.4;
    const double valueWidth = valueColumns == 1 ? 0.3 : 0.6 / static_cast<double>(valueColumns);
    section.columns.push_back({"", Alignment::Left, labelWidth});
    for (std::size_t v = 0; v < valueColumns; ++v)
        section.columns.push_back({v < view.valueHeadings.size() ? view.valueHeadings[v] : std::string(),
                                   Alignment::Right, valueWidth});
    if (!first) return section;
    std::size_t next = 0;
    // One running sum per value column, never reset: lines of 10 and 20, a sum, a line of 5 and
    // another sum print 30 and then 35.
    std::vector<core::Currency> sumsAbove(valueColumns);
    for (const ReportColumn& column : view.columns) {
        std::string label = column.heading;
        std::replace(label.begin(), label.end(), '\n', ' ');
        std::vector<std::string> cells{label};
        std::vector<core::Currency> amounts;
        bool anyValue = false;
        bool sums = false;
        for (std::size_t f = 0; f <= column.moreFields.size(); ++f) {
            const std::string& field = f == 0 ? column.field : column.moreFields[f - 1];
            if (field == kSumOfLinesAbove) {
                cells.push_back(formatCell(column.format, sumsAbove[f]));
                amounts.emplace_back();
                sums = true;
            } else {
                // Every real field advances the position, even on a line that is dropped
                // afterwards; skipping one would shift all the values below it.
                const db::Value& value = (*first)[next++];
                cells.push_back(shownValue(column, formatCell(column.format, value)));
                amounts.push_back(summand(value));
                anyValue = anyValue || !cells.back().empty();
            }
        }
        // This test comes after the line's fields are consumed and before its amounts are added,
        // so a dropped line neither misaligns the values nor counts in a sum.
        if (column.optional && !anyValue) continue;
        // A sum line is kept out of the running sums, otherwise the next sum would count the lines
        // above it twice.
        if (!sums)
            for (std::size_t v = 0; v < amounts.size(); ++v) sumsAbove[v] += amounts[v];
        // Lines with fewer fields than the widest one are padded with blank cells, so that each
        // has a label and one cell per value column.
        cells.resize(valueColumns + 1);
        section.lines.push_back({sums ? LineKind::GrandTotal : LineKind::Row, std::move(cells), false});
    }
    return section;
}

// Both callbacks are used only during this call, so they may refer to objects of the caller that
// live just as long.
ReportContent buildContent(const ReportDefinition& definition, const RowReader& readRows, const FieldValue& fieldValue,
                           const RunFields& run) {
    ReportContent content{definition.title, definition.orientation, {}, {}};
    for (const HeadingLine& line : definition.heading) {
        HeadingLine filled{fillPlaceholders(line.left, run, fieldValue), fillPlaceholders(line.right, run, fieldValue)};
        if (!filled.left.empty() || !filled.right.empty()) content.heading.push_back(std::move(filled));
    }

    for (const ReportTableView& view : definition.tables) {
        if (view.labelledLines) {
            content.sections.push_back(labelledLines(readRows, view));
            continue;
        }
        const std::size_t columnCount = view.columns.size();
        // A sum whose field no column shows adds nothing here, and a field shown by two columns is
        // summed under both. The order of this list is also the order of the values in rowSums,
        // groupSums and grandSums.
        std::vector<std::size_t> summed;   // column index of each sum
        for (const auto& field : view.sums)
            for (std::size_t c = 0; c < columnCount; ++c)
                if (view.columns[c].field == field) summed.push_back(c);
        // Stays empty when the group field is not among the printed columns; the group's value is
        // then formatted as plain text from the row itself.
        std::optional<std::size_t> groupColumn;
        if (view.group)
            for (std::size_t c = 0; c < columnCount; ++c)
                if (view.columns[c].field == view.group->field) groupColumn = c;

        // Every row read once, in one pass over the table, as its columns show it.
        std::vector<std::string> fields;
        // Gives a field's position in the query, adding it the first time it is asked for. Columns
        // A, B, A read two fields and get the positions 0, 1, 0. All calls must come before
        // readRows, which takes the finished list.
        const auto fieldIndex = [&](const std::string& field) {
            const auto found = std::find(fields.begin(), fields.end(), field);
            if (found != fields.end()) return static_cast<std::size_t>(found - fields.begin());
            fields.push_back(field);
            return fields.size() - 1;
        };
        std::vector<std::size_t> columnField;
        for (const ReportColumn& column : view.columns) columnField.push_back(fieldIndex(column.field));
        const std::optional<std::size_t> groupField = view.group ? std::optional(fieldIndex(view.group->field)) : std::nullopt;

        std::vector<std::vector<std::string>> rows;
        std::vector<core::Currency> rowSums;   // the summed columns' values, row after row
        std::vector<std::string> groupValues;
        std::vector<bool> columnSaysSomething(columnCount, false);
        readRows(view.table, fields, view.filter, [&](const std::vector<db::Value>& values) {
            std::vector<std::string> cells;
            cells.reserve(columnCount);
            for (std::size_t c = 0; c < columnCount; ++c) {
                const ReportColumn& column = view.columns[c];
                cells.push_back(shownValue(column, formatCell(column.format, values[columnField[c]])));
                // In an optional column the dash counts as blank and is cleared, so if other rows
                // keep the column, this cell prints empty. One cell with something to say is
                // enough to keep the column for the whole table.
                if (column.optional) {
                    if (saysNothing(cells.back())) cells.back().clear();
                    else columnSaysSomething[c] = true;
                }
            }
            // Sums take the stored value, not the printed cell, so a substituted name or a cleared
            // dash does not change them.
            for (std::size_t c : summed) rowSums.push_back(summand(values[columnField[c]]));
            if (groupField) {
                // A group field that is also a column is compared as it prints, so two stored
                // values with the same name fall into one group. This must happen before the cells
                // are moved away below.
                groupValues.push_back(groupColumn ? trimmed(cells[*groupColumn])
                                                  : trimmed(formatCell(ColumnFormat::Text, values[*groupField])));
            }
            rows.push_back(std::move(cells));
        });

        // The columns that print: an optional column with nothing to say is left out, and its
        // share of the width stays unused (the table gets narrower) rather than stretching the others.
        std::vector<std::size_t> shown;
        for (std::size_t c = 0; c < columnCount; ++c)
            if (!view.columns[c].optional || columnSaysSomething[c]) shown.push_back(c);
        ReportSection section;
        // Shares are worked out over all columns, printed or not. With widths 0.4, 0.2, 0 and 0,
        // each free column gets (1 - 0.6) / 2 = 0.2 and keeps 0.2 even when the other one is left
        // out.
        double fixed = 0;
        std::size_t free = 0;
        for (const ReportColumn& column : view.columns) {
            fixed += column.width;
            if (column.width == 0) ++free;
        }
        const double freeShare = free > 0 ? (1.0 - fixed) / static_cast<double>(free) : 0;
        for (std::size_t c : shown) {
            const ReportColumn& column = view.columns[c];
            section.columns.push_back({column.heading, alignmentOf(column.format), column.width == 0 ? freeShare : column.width});
        }
        // Ends as the position, among the printed columns, of the first summed one. If columns 0,
        // 2, 3 and 4 print and 3 and 4 are summed, the label spans 2. Without a printed sum it
        // spans them all.
        section.labelColumns = shown.size();
        for (std::size_t s = 0; s < shown.size(); ++s)
            for (std::size_t c : summed)
                if (shown[s] == c) section.labelColumns = std::min(section.labelColumns, s);

        // Moves the texts out of the row it is given, which must not be read again afterwards;
        // each row is passed here once, when its line is written.
        const auto shownCells = [&](std::vector<std::string>& cells) {
            if (shown.size() == columnCount) return std::move(cells);
            std::vector<std::string> out;
            out.reserve(shown.size());
            for (std::size_t c : shown) out.push_back(std::move(cells[c]));
            return out;
        };
        // The sums are placed by the definition's column positions and only then narrowed to the
        // printed columns. The label goes in last, into the first cell that really prints.
        const auto totalLine = [&](LineKind kind, const std::string& label, const std::vector<core::Currency>& sums) {
            std::vector<std::string> cells(columnCount);
            for (std::size_t i = 0; i < summed.size(); ++i) cells[summed[i]] = formatCell(view.columns[summed[i]].format, sums[i]);
            ReportLine line{kind, shownCells(cells), false};
            line.cells.front() = label;
            return line;
        };

        // Printed across the table, as a group heading is, so that a list with nothing in it says so.
        if (rows.empty() && !view.emptyText.empty()) section.lines.push_back({LineKind::GroupHeading, {view.emptyText}, false});
        std::vector<core::Currency> groupSums(summed.size());
        std::vector<core::Currency> grandSums(summed.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // A group is a run of neighbouring rows with the same value; nothing is sorted, so a
            // value that returns later opens a second group. The order inside matters: the
            // previous group's total is written before its sums are cleared, and the new heading
            // follows it.
            if (view.group && (r == 0 || groupValues[r] != groupValues[r - 1])) {
                if (r > 0 && !view.groupTotalLabel.empty()) section.lines.push_back(totalLine(LineKind::GroupTotal, view.groupTotalLabel, groupSums));
                groupSums.assign(summed.size(), core::Currency());
                const std::string label = view.group->label.empty() ? groupValues[r] : view.group->label + " " + groupValues[r];
                section.lines.push_back({LineKind::GroupHeading, {label}, view.group->breakKind == GroupBreak::Page});
            }
            for (std::size_t i = 0; i < summed.size(); ++i) {
                // rowSums is one flat list with summed.size() values per row: with two sums, the
                // second sum of row 2 is at 2 * 2 + 1 = 5.
                groupSums[i] += rowSums[r * summed.size() + i];
                grandSums[i] += rowSums[r * summed.size() + i];
            }
            section.lines.push_back({LineKind::Row, shownCells(rows[r]), false});
        }
        // No further row comes to close the last group, so its total is written here, ahead of the
        // grand total.
        if (!rows.empty() && view.group && !view.groupTotalLabel.empty())
            section.lines.push_back(totalLine(LineKind::GroupTotal, view.groupTotalLabel, groupSums));
        // Unlike the group totals, this one also prints for a table without rows, with sums of
        // zero.
        if (!view.grandTotalLabel.empty()) section.lines.push_back(totalLine(LineKind::GrandTotal, view.grandTotalLabel, grandSums));
        content.sections.push_back(std::move(section));
    }
    return content;
}

// The rows of every read of a split report, each read once: per value of the split field for the
// split table, all of them for the other tables (the header row every report of the split shows).
class SplitRows {
public:
    // Collects the distinct split values before anything else is read; the number of groups in
    // every later read depends on them. Rows with B, A, B give the keys B and A, so B is group 0
    // and A is group 1. A table without rows gives no key, and so no report.
    SplitRows(db::Database& database, const FieldReference& splitBy) : database_(database), splitBy_(splitBy) {
        forEachRow(database_, splitBy_.table, {splitBy_.field}, std::nullopt, [&](const std::vector<db::Value>& values) {
            const std::string key = keyOf(values.front());
            if (groupOf_.emplace(key, keys_.size()).second) keys_.push_back(key);
        });
    }

    const std::vector<std::string>& keys() const { return keys_; }

    // The reader points back to this object and must not outlive it. The first group to ask for a
    // table triggers the read, and the other groups are served from the stored rows.
    RowReader reader(std::size_t group) {
        return [this, group](const std::string& table, const std::vector<std::string>& fields,
                             const std::optional<RowFilter>& filter, const RowVisit& visit) {
            const Read& read = rows(table, fields, filter);
            for (const auto& row : read.split ? read.groups[group] : read.groups.front()) visit(row);
        };
    }

    // A heading's field: the split value itself, a field of the group's first row, or of the table's first row.
    std::string headingValue(std::size_t group, const FieldReference& reference) {
        // The split value is already known as the key, so the most common heading field of a split
        // report costs no read.
        if (core::equalIgnoringCase(reference.table, splitBy_.table) && core::equalIgnoringCase(reference.field, splitBy_.field))
            return keys_[group];
        const Read& read = rows(reference.table, {reference.field}, std::nullopt);
        const auto& groupRows = read.split ? read.groups[group] : read.groups.front();
        return groupRows.empty() ? std::string() : trimmed(formatCell(ColumnFormat::Text, groupRows.front().front()));
    }

private:
    // One stored read. When it is split, its groups are numbered as keys_ is.
    struct Read {
        bool split = false;
        std::vector<std::vector<std::vector<db::Value>>> groups;   // rows per group; one group when not split
    };

    // Used both to collect the keys and to assign rows to them; the two must agree, or rows would
    // find no group. Values that differ only in surrounding blanks share one.
    static std::string keyOf(const db::Value& value) { return trimmed(formatCell(ColumnFormat::Text, value)); }

    const Read& rows(const std::string& table, const std::vector<std::string>& fields, const std::optional<RowFilter>& filter) {
        // The name under which a read is stored covers the table, the fields in their order and
        // the filter, as in "T|A|B|filled:C". Order counts because the stored rows hold their
        // values by position.
        std::string name = table;
        for (const std::string& field : fields) name += '|' + field;
        if (filter) name += (filter->filled ? "|filled:" : "|empty:") + filter->field;
        const auto known = reads_.find(name);
        if (known != reads_.end()) return known->second;
        Read read;
        read.split = core::equalIgnoringCase(table, splitBy_.table);
        read.groups.resize(read.split ? keys_.size() : 1);
        // The split field is added at the end of the query, where values.back() finds it, and is
        // cut off again before the row is stored, so visitors see just the fields they asked for.
        std::vector<std::string> withKey = fields;
        if (read.split) withKey.push_back(splitBy_.field);
        forEachRow(database_, table, withKey, filter, [&](const std::vector<db::Value>& values) {
            std::size_t group = 0;
            if (read.split) {
                const auto found = groupOf_.find(keyOf(values.back()));
                // A row whose split value was not among the collected keys belongs to no report
                // and is passed over.
                if (found == groupOf_.end()) return;
                group = found->second;
            }
            read.groups[group].emplace_back(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(fields.size()));
        });
        // Entries of a std::map stay where they are when others are added, so the reference
        // returned here remains valid through later reads.
        return reads_.emplace(std::move(name), std::move(read)).first->second;
    }

    db::Database& database_;
    FieldReference splitBy_;
    std::vector<std::string> keys_;
    std::map<std::string, std::size_t> groupOf_;
    std::map<std::string, Read> reads_;
};

}  // namespace

ReportContent readReportContent(const ReportDefinition& definition, const std::shared_ptr<db::Database>& reportDatabase,
                                const RunFields& run) {
    return buildContent(definition, databaseRows(*reportDatabase),
                        [&](const FieldReference& reference) { return firstRowValue(reportDatabase, reference); }, run);
}

std::vector<ReportContent> readSplitReportContents(const ReportDefinition& definition,
                                                   const std::shared_ptr<db::Database>& reportDatabase,
                                                   const RunFields& run, const FieldReference& splitBy) {
    // Shared by all the reports built below, which is what keeps the number of reads independent
    // of the number of split values.
    SplitRows rows(*reportDatabase, splitBy);
    std::vector<ReportContent> contents;
    contents.reserve(rows.keys().size());
    for (std::size_t group = 0; group < rows.keys().size(); ++group)
        contents.push_back(buildContent(definition, rows.reader(group),
                                        [&](const FieldReference& reference) { return rows.headingValue(group, reference); }, run));
    return contents;
}

std::vector<ReportContent> loadSplitReportContents(const std::filesystem::path& dataRoot, std::string_view reportFileName,
                                                   const RunFields& run, const FieldReference& splitBy) {
    // Holds the definition and the database until the contents are built. The result carries its
    // own texts and refers to neither, so it can outlive this object.
    const RunnableReport report = openReport(dataRoot, reportFileName);
    return readSplitReportContents(report.definition, report.database, run, splitBy);
}

ReportContent loadReportContent(const std::filesystem::path& dataRoot, std::string_view reportFileName, const RunFields& run) {
    const RunnableReport report = openReport(dataRoot, reportFileName);
    return readReportContent(report.definition, report.database, run);
}

}  // namespace report
