/*
 * Turns the text of a report definition, one "key: value" entry per line, into a ReportDefinition,
 * and stops at the first mistake with an error that carries a line number. Entries are applied in
 * order: "table:" or "lines:" opens a table, and what follows about columns, groups, sums or
 * filters goes to the table opened last. Checks that need a whole table wait until the next one
 * opens or the text ends. Once parsed, a definition can be compared with a database by
 * missingNames, while formatCell and alignmentOf settle how a stored value is printed.
 */
#include "platform/report/report_definition.h"

#include "core/blanks.h"
#include "core/date.h"
#include "core/number_writers.h"
#include "platform/db/db_error.h"
#include "platform/db/shipped_data.h"

#include <algorithm>
#include <charconv>

namespace report {
namespace {

// Returns a view into the caller's text, so nothing is copied and the result lives no longer than
// that text. The carriage return is removed at the end too, which lets files with Windows line
// endings parse like the others.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Gives one part more than there are separators and keeps empty parts, so callers can check the
// count and tell positions apart: "a | | optional" gives "a", "" and "optional". Even an empty
// text gives one empty part, which is why parts[0] can be read without a check.
std::vector<std::string> split(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The index runs one past the last character so that the end of the text closes the last part
    // just as a separator would.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == separator) {
            parts.emplace_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}

// Names are compared exactly, capitals included. An unknown one is an error and not taken as text,
// so that a misspelt format does not quietly change how a column prints.
ColumnFormat formatNamed(std::string_view name, std::size_t line) {
    if (name == "text") return ColumnFormat::Text;
    if (name == "amount") return ColumnFormat::Amount;
    if (name == "whole") return ColumnFormat::Whole;
    if (name == "#####") return ColumnFormat::WholeOrBlank;
    if (name == "date") return ColumnFormat::Date;
    throw ReportDefinitionError(line, "formato sconosciuto \"" + std::string(name) + "\"");
}

// The one place that says which formats are numbers. Both the checks on sums and the right
// alignment depend on it, so a new number format has to be added here as well.
bool isNumberFormat(ColumnFormat format) {
    return format == ColumnFormat::Amount || format == ColumnFormat::Whole || format == ColumnFormat::WholeOrBlank;
}

// "25%" → 0.25; empty → 0 (a share of what the other columns leave).
double widthNamed(std::string_view text, std::size_t line) {
    if (text.empty()) return 0;
    // Without a percent sign the digits are left empty, and the test below rejects them: "25" is
    // an error, "25%" and "25 %" are accepted.
    const std::string_view digits = text.back() == '%' ? trim(text.substr(0, text.size() - 1)) : std::string_view{};
    double percent = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), percent);
    // The number has to use up all the digits, so "25x%" fails, and so does "12,5%", since
    // from_chars takes a point as decimal sign whatever the locale. A written 0% is refused
    // because 0 already stands for a column without a width.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || percent <= 0 || percent > 100)
        throw ReportDefinitionError(line, "larghezza non valida \"" + std::string(text) + "\" (per esempio 25%)");
    return percent / 100;
}

// "\n" written in a heading breaks it into two lines; more than two do not fit a heading row.
std::string headingText(std::string_view text, std::size_t line) {
    std::string heading;
    int breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Looks for a backslash followed by the letter n, since an entry takes up a single line
        // and cannot hold a real line break. A backslash before anything else is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            heading += '\n';
            ++breaks;
            ++i;
        } else {
            heading += text[i];
        }
    }
    // One break makes two lines, so "a\nb" passes and "a\nb\nc", with two breaks, is refused.
    if (breaks > 1) throw ReportDefinitionError(line, "un'intestazione di colonna ha al più due righe");
    return heading;
}

// Checks the form of what stands between braces, not whether the table or field exists;
// missingNames does that against a database. Accepted are the two names of the run and
// "table.field" with something on both sides of the first dot. A closing brace with no opening one
// is ordinary text.
void checkPlaceholders(std::string_view text, std::size_t line) {
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) throw ReportDefinitionError(line, "manca \"}\"");
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const std::size_t dot = name.find('.');
        const bool field = dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
        if (name != "institution" && name != "print date" && !field)
            throw ReportDefinitionError(line, "campo sconosciuto \"{" + std::string(name) + "}\"");
    }
}

// Reads the three to five parts of a "column:" entry. The field part is stored as written, even
// when it lists several fields separated by commas: the caller splits it, because whether that is
// allowed depends on the kind of table.
ReportColumn columnNamed(std::string_view value, std::size_t line) {
    const auto parts = split(value, '|');
    if (parts.size() < 3 || parts.size() > 5 || parts[0].empty())
        throw ReportDefinitionError(line, "la colonna vuole \"campo | intestazione | formato [| larghezza [| optional]]\"");
    ReportColumn column;
    column.field = parts[0];
    column.heading = headingText(parts[1], line);
    column.format = formatNamed(parts[2], line);
    // The width may be left empty to reach the fifth part: "acconti | Acconti | amount | |
    // optional" gives width 0 and an optional column.
    if (parts.size() > 3) column.width = widthNamed(parts[3], line);
    if (parts.size() > 4) {
        if (parts[4] != "optional") throw ReportDefinitionError(line, "opzione sconosciuta \"" + parts[4] + "\"");
        column.optional = true;
    }
    return column;
}

// The third part may be left out, and then the group starts with a heading on the same page.
// Writing "heading" says the same thing explicitly; "page" is what changes it.
ReportGroup groupNamed(std::string_view value, std::size_t line) {
    const auto parts = split(value, '|');
    if (parts.size() < 2 || parts.size() > 3 || parts[0].empty())
        throw ReportDefinitionError(line, "il gruppo vuole \"campo | etichetta [| heading o page]\"");
    ReportGroup group{parts[0], parts[1], GroupBreak::Heading};
    if (parts.size() == 3) {
        if (parts[2] == "page") group.breakKind = GroupBreak::Page;
        else if (parts[2] != "heading") throw ReportDefinitionError(line, "il gruppo va a \"heading\" o \"page\"");
    }
    return group;
}

// Finds the column by its first field alone, with capitals counting, and returns null when there
// is none. The pointer goes into view.columns, so it holds only as long as that vector is not
// changed.
const ReportColumn* columnOf(const ReportTableView& view, std::string_view field) {
    for (const auto& column : view.columns)
        if (column.field == field) return &column;
    return nullptr;
}

// What a table's lines say only makes sense once all of them are read.
void checkTable(const ReportTableView& view, std::size_t line) {
    // The line passed in is the one that opened the table, not the one with the mistake, so most
    // messages add the table's name to help find it.
    const std::string where = " (tabella " + view.table + ")";
    if (view.columns.empty()) throw ReportDefinitionError(line, "la tabella " + view.table + " non ha colonne");
    // Labelled lines print one row sideways, so anything that works on a list of rows is refused
    // here and not silently ignored.
    if (view.labelledLines && (view.group || !view.sums.empty() || !view.groupTotalLabel.empty() ||
                               !view.grandTotalLabel.empty() || view.filter || !view.emptyText.empty()))
        throw ReportDefinitionError(line, "una tabella a righe non ha gruppi, totali, filtri né testo per l'assenza di righe" + where);
    for (const auto& column : view.columns) {
        // The marker may stand in the first field or in any of the further ones, as in "totale,
        // sum, sum", so both places are searched.
        const bool sums = column.field == kSumOfLinesAbove ||
                          std::find(column.moreFields.begin(), column.moreFields.end(), kSumOfLinesAbove) != column.moreFields.end();
        if (sums && !view.labelledLines)
            throw ReportDefinitionError(line, "\"sum\" al posto di un campo solo nelle righe (\"lines:\")" + where);
        if (sums && !isNumberFormat(column.format))
            throw ReportDefinitionError(line, "si sommano solo righe di numeri: " + column.heading + where);
    }
    for (const auto& column : view.columns)
        if (!view.valueHeadings.empty() && column.moreFields.size() + 1 > view.valueHeadings.size())
            throw ReportDefinitionError(line, "la riga " + column.heading + " ha più valori delle colonne di \"values:\"" + where);
    // Widths are fractions of the page and 0 marks a column that shares what is left. With 30%
    // given and one free column, 70% remains for it. Less than 100% with no free column is
    // allowed, and the rest stays unused.
    double fixed = 0;
    bool anyFree = false;
    for (const auto& column : view.columns) {
        fixed += column.width;
        anyFree = anyFree || column.width == 0;
    }
    // The small margins absorb rounding when fractions such as 0.1 are added up. They let widths
    // that come to 100% on paper pass here, and still have them count as full in the next test,
    // where a free column would be left with no room.
    if (fixed > 1.0001) throw ReportDefinitionError(line, "le larghezze superano il 100%" + where);
    if (anyFree && fixed > 0.9999) throw ReportDefinitionError(line, "non resta spazio per le colonne senza larghezza" + where);
    for (const auto& field : view.sums) {
        // A field to sum must also be a printed column of numbers, because the total is placed
        // under that column.
        const ReportColumn* column = columnOf(view, field);
        if (!column || !isNumberFormat(column->format))
            throw ReportDefinitionError(line, "si sommano solo colonne di numeri: " + field + where);
        // Compares addresses, which works because columnOf returns a pointer into this same
        // vector.
        if (column == &view.columns.front())
            throw ReportDefinitionError(line, "la prima colonna porta l'etichetta del totale: " + field + where);
    }
    // Sums and total labels are needed together: a label alone would have no amount and a sum
    // alone would never be printed. A group without any total is fine.
    const bool totals = !view.groupTotalLabel.empty() || !view.grandTotalLabel.empty();
    if (totals && view.sums.empty()) throw ReportDefinitionError(line, "un totale vuole \"sum:\"" + where);
    if (!totals && !view.sums.empty()) throw ReportDefinitionError(line, "\"sum:\" vuole un totale" + where);
    if (!view.groupTotalLabel.empty() && !view.group) throw ReportDefinitionError(line, "un totale di gruppo vuole \"group:\"" + where);
}

}  // namespace

// Dates are centred, numbers go right and the rest goes left. The choice rests on the format alone
// and not on the stored value, so a column keeps one alignment for all its cells.
Alignment alignmentOf(ColumnFormat format) {
    if (isNumberFormat(format)) return Alignment::Right;
    return format == ColumnFormat::Date ? Alignment::Centre : Alignment::Left;
}

// Either returns a complete, checked definition or throws ReportDefinitionError; no partial result
// gets out. Keys are matched exactly, and an unknown one is an error.
ReportDefinition parseReportDefinition(std::string_view text) {
    ReportDefinition definition;
    bool hasTitle = false;
    bool hasOrientation = false;
    std::size_t lineNumber = 0;
    std::size_t tableLine = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        // Moves past the line and its line break. The last line may lack the break, and then the
        // text is simply used up, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank lines and comments are skipped, so that the numbers in the errors
        // match what an editor shows.
        ++lineNumber;
        // Only a # at the start of the line makes a comment; the format name "#####" further along
        // a column entry is not touched.
        if (line.empty() || line.front() == '#') continue;
        // The first colon ends the key, so later ones belong to the value: "title: Seggio: elenco"
        // has the title "Seggio: elenco".
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) throw ReportDefinitionError(lineNumber, "manca \":\"");
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        // Fetched anew for each line because adding a table can move the vector's elements, which
        // would leave an older pointer dangling.
        ReportTableView* table = definition.tables.empty() ? nullptr : &definition.tables.back();
        // Gives the current table or throws if none is open yet. Branches that have called it can
        // then use the table pointer without another test.
        const auto needTable = [&]() -> ReportTableView& {
            if (!table) throw ReportDefinitionError(lineNumber, "\"" + std::string(key) + "\" prima di una tabella");
            return *table;
        };
        if (key == "title") {
            if (hasTitle) throw ReportDefinitionError(lineNumber, "titolo ripetuto");
            definition.title = value;
            // Kept in a flag and not judged by the text, so that a title left empty still counts
            // as given and a second one is still refused.
            hasTitle = true;
        } else if (key == "orientation") {
            if (hasOrientation) throw ReportDefinitionError(lineNumber, "orientamento ripetuto");
            if (value == "landscape") definition.orientation = Orientation::Landscape;
            else if (value != "portrait") throw ReportDefinitionError(lineNumber, "orientamento \"portrait\" o \"landscape\"");
            // Set for "portrait" as well, which changes nothing in the definition, so that a
            // second orientation is an error whatever the first one was.
            hasOrientation = true;
        } else if (key == "heading") {
            const auto parts = split(value, '|');
            if (parts.size() > 2) throw ReportDefinitionError(lineNumber, "l'intestazione vuole \"sinistra [| destra]\"");
            for (const auto& part : parts) checkPlaceholders(part, lineNumber);
            definition.heading.push_back({parts[0], parts.size() > 1 ? parts[1] : std::string()});
        } else if (key == "table" || key == "lines") {
            if (value.empty()) throw ReportDefinitionError(lineNumber, "tabella senza nome");
            // The previous table is complete now and gets checked before the new one is added. The
            // order matters twice: emplace_back may invalidate the pointer, and tableLine still
            // has to be the line of the old table.
            if (table) checkTable(*table, tableLine);
            ReportTableView& added = definition.tables.emplace_back();
            added.table = value;
            added.labelledLines = key == "lines";
            tableLine = lineNumber;
        } else if (key == "column") {
            if (!table) throw ReportDefinitionError(lineNumber, "colonna prima di una tabella");
            ReportColumn column = columnNamed(value, lineNumber);
            // "f1, f2, f3": a labelled line with several values.
            auto fields = split(column.field, ',');
            // "onorari, Stato1, Onorari1" leaves onorari as the field and puts the other two in
            // moreFields. With no comma there is a single part and the column stays as it was
            // read.
            if (fields.size() > 1) {
                if (!table->labelledLines) throw ReportDefinitionError(lineNumber, "più campi in una colonna solo nelle righe (\"lines:\")");
                for (const auto& field : fields)
                    if (field.empty()) throw ReportDefinitionError(lineNumber, "campo vuoto nella colonna");
                column.field = fields.front();
                column.moreFields.assign(fields.begin() + 1, fields.end());
            }
            table->columns.push_back(std::move(column));
        } else if (key == "name") {
            // A name belongs to the column read last, so these entries must follow their column
            // directly, before the next one.
            if (!table || table->columns.empty()) throw ReportDefinitionError(lineNumber, "\"name:\" dopo una colonna");
            const auto parts = split(value, '|');
            if (parts.size() != 2 || parts[0].empty())
                throw ReportDefinitionError(lineNumber, "il nome vuole \"valore | testo stampato\"");
            table->columns.back().names.emplace_back(parts[0], parts[1]);
        } else if (key == "where") {
            if (needTable().filter) throw ReportDefinitionError(lineNumber, "\"where:\" ripetuto");
            const auto parts = split(value, '|');
            if (parts.size() != 2 || parts[0].empty() || (parts[1] != "filled" && parts[1] != "empty"))
                throw ReportDefinitionError(lineNumber, "il filtro vuole \"campo | filled\" o \"campo | empty\"");
            table->filter = RowFilter{parts[0], parts[1] == "filled"};
        } else if (key == "empty") {
            if (value.empty()) throw ReportDefinitionError(lineNumber, "\"empty:\" senza testo");
            needTable().emptyText = value;
        } else if (key == "values") {
            // needTable comes first in the condition on purpose: it throws when no table is open,
            // so the pointer used from here on is not null.
            if (!needTable().labelledLines) throw ReportDefinitionError(lineNumber, "\"values:\" solo dopo \"lines:\"");
            if (!table->valueHeadings.empty()) throw ReportDefinitionError(lineNumber, "\"values:\" ripetuto");
            for (const auto& heading : split(value, '|')) table->valueHeadings.push_back(headingText(heading, lineNumber));
        } else if (key == "group") {
            if (needTable().group) throw ReportDefinitionError(lineNumber, "gruppo ripetuto");
            table->group = groupNamed(value, lineNumber);
        } else if (key == "sum") {
            // Empty parts are skipped, so a stray comma does no harm, and several "sum:" entries
            // add to the same list. Whether the fields are summable columns is left to checkTable,
            // since the columns may come later in the text.
            for (const auto& field : split(value, ','))
                if (!field.empty()) needTable().sums.push_back(field);
            if (needTable().sums.empty()) throw ReportDefinitionError(lineNumber, "\"sum:\" senza campi");
        } else if (key == "group total" || key == "grand total") {
            // An empty label has to be refused here because checkTable recognises a total by its
            // label not being empty; the entry would otherwise pass unnoticed.
            if (value.empty()) throw ReportDefinitionError(lineNumber, "totale senza etichetta");
            (key == "group total" ? needTable().groupTotalLabel : needTable().grandTotalLabel) = value;
        } else {
            throw ReportDefinitionError(lineNumber, "voce sconosciuta \"" + std::string(key) + "\"");
        }
    }
    if (!hasTitle) throw ReportDefinitionError(lineNumber, "manca il titolo");
    if (definition.tables.empty()) throw ReportDefinitionError(lineNumber, "nessuna tabella");
    // No further table follows the last one to set off its check, so it is done here.
    checkTable(definition.tables.back(), tableLine);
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

// Lists the table fields a heading needs, in the order they appear and with repeats.
// "{Tabella5.Elezione} del {Tabella5.Data}" gives two; "{institution}" has no dot and gives none.
// Unlike checkPlaceholders it never complains and just stops at a brace that is not closed.
std::vector<FieldReference> fieldPlaceholders(std::string_view text) {
    std::vector<FieldReference> fields;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const std::size_t dot = name.find('.');
        if (dot != std::string_view::npos) fields.push_back({std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))});
    }
    return fields;
}

// Gathers the missing names instead of stopping at the first, so one run shows them together. An
// empty result means that the tables and fields named were found. A name used in several places
// can appear more than once.
std::vector<std::string> missingNames(const ReportDefinition& definition, db::Database& reportDatabase) {
    std::vector<std::string> missing;
    const auto check = [&](const std::string& table, const std::vector<std::string>& fields) {
        try {
            const db::TableSchema& schema = reportDatabase.table(table);
            for (const auto& field : fields)
                if (!schema.findColumn(field)) missing.push_back(table + "." + field);
        } catch (const db::DbError&) {
            // When the table itself cannot be had, its name alone is listed, without a dot, and
            // not each of its fields.
            missing.push_back(table);
        }
    };
    for (const auto& line : definition.heading)
        for (const auto* side : {&line.left, &line.right})
            for (const auto& reference : fieldPlaceholders(*side)) check(reference.table, {reference.field});
    for (const auto& view : definition.tables) {
        std::vector<std::string> fields;
        for (const auto& column : view.columns) {
            fields.push_back(column.field);
            fields.insert(fields.end(), column.moreFields.begin(), column.moreFields.end());
        }
        // The marker stands where a field name would but is no column of the table, so it has to
        // go before the comparison or every total line would be reported as missing.
        if (view.labelledLines) std::erase(fields, std::string(kSumOfLinesAbove));
        if (view.group) fields.push_back(view.group->field);
        if (view.filter) fields.push_back(view.filter->field);
        check(view.table, fields);
    }
    return missing;
}

// The order of the tests matters: dates first, since they are normalised even when stored as text,
// then text, then empty values, and numbers last. Text in a number column is printed as stored,
// without its trailing blanks, so a text "50" stays "50" while a currency of 50 gives "50,00".
std::string formatCell(ColumnFormat format, const db::Value& value) {
    if (format == ColumnFormat::Date) return core::formatDateText(db::valueText(value));
    // Fixed-width fields come with the blanks that fill them; a printed cell never shows them.
    if (const auto* text = std::get_if<std::string>(&value)) return std::string(core::trimTrailingBlanks(*text));
    if (format == ColumnFormat::Text || db::isNull(value)) return std::string(core::trimTrailingBlanks(db::valueText(value)));
    // Currency goes to the formatter as it is, without passing through a double, so its four exact
    // decimals are not exposed to binary rounding.
    if (const auto* amount = std::get_if<core::Currency>(&value)) {
        if (format == ColumnFormat::Amount) return core::AmountFormat::show(*amount);
        return core::formatNumber(*amount, format == ColumnFormat::Whole ? core::NumberPattern::Whole
                                                                         : core::NumberPattern::WholeOrBlank);
    }
    // Text, currency and empty values have been dealt with above, so this takes a double as it is
    // and reads anything else as an integer. A new kind of value would need its own branch before
    // this point, since std::get throws on a mismatch.
    const double number = std::holds_alternative<double>(value) ? std::get<double>(value)
                                                                : static_cast<double>(std::get<std::int64_t>(value));
    if (format == ColumnFormat::Amount) return core::AmountFormat::show(number);
    return core::formatNumber(number, format == ColumnFormat::Whole ? core::NumberPattern::Whole
                                                                    : core::NumberPattern::WholeOrBlank);
}

}  // namespace report
