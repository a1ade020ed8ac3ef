// Statements on the report database and the report runs. The syntax is read here; the work is
// done by the data hooks that the database side installs.
#include "core/paths.h"
#include "testing/scenario/scenario_runner.h"
#include "testing/scenario/statement_support.h"

namespace harness {

namespace {

const char* const kMissingHook = "not available: no report database is connected to the scenario runner";

// The hook answers with an empty string for success, so only a non-empty answer fails the step.
// Like "table", this is a set-up statement: success is silent and pass() is left to the
// expectations.
void copyData(Step& step) {
    if (!step.expectArgs(0, "copy-data")) return;
    const auto& hook = step.runner.data().copyData;
    if (!hook) return step.fail(kMissingHook);
    if (const std::string error = hook(step.session); !error.empty()) step.fail(error);
}

// table TABLE add FIELD=VALUE ... (VALUE a word or a string: Nome="Rossi Mario")
void addRow(Step& step) {
    // args[0] is the table and args[1] the word add, so the fields start at index 2. With nothing
    // after add, the hook receives an empty field list.
    if (step.args.size() < 2 || step.args[1].text != "add") return step.fail("usage: table TABLE add FIELD=VALUE ...");
    std::vector<FieldValue> fields;
    for (std::size_t i = 2; i < step.args.size(); ++i) {
        const Token& t = step.args[i];
        const auto eq = t.text.find('=');
        // A quoted token can't open a field, and a '=' in first place would leave the field
        // without a name.
        if (t.quoted || eq == std::string::npos || eq == 0) return step.fail("expected FIELD=VALUE, found " + quote(t.text));
        // The split is at the first '=', so A=b=c gives field A the value b=c.
        FieldValue f{t.text.substr(0, eq), t.text.substr(eq + 1)};
        // A quoted value arrives as a token of its own: Nome="Rossi Mario" is Nome= followed by
        // the string. The string becomes the value, and ++i steps over it so the loop doesn't read
        // it as the next field. Without a quoted token behind it, Nome= stands for an empty value.
        if (f.value.empty() && i + 1 < step.args.size() && step.args[i + 1].quoted) f.value = step.args[++i].text;
        fields.push_back(std::move(f));
    }
    const auto& hook = step.runner.data().addTableRow;
    if (!hook) return step.fail(kMissingHook);
    if (const std::string error = hook(step.session, step.args[0].text, fields); !error.empty()) step.fail(error);
}

void expectTable(Step& step) {
    if (step.args.size() != 3 || step.args[1].text != "rows") return step.fail("usage: expect table TABLE rows N");
    const auto wanted = wholeArg(step, step.args[2], "the row count");
    if (!wanted) return;
    const auto& hook = step.runner.data().tableRowCount;
    if (!hook) return step.fail(kMissingHook);
    std::string error;
    const auto rows = hook(step.session, step.args[0].text, error);
    // The hook's own message goes first; the general one covers a hook that gave no reason.
    if (!rows) return step.fail(error.empty() ? "no table " + step.args[0].text : error);
    if (*rows == *wanted) step.pass();
    else step.fail("found " + std::to_string(*rows) + " rows");
}

// The result points into run.tables, so it is good only as long as the run is. Null means the run
// had no table of that name, which expectRunTable treats as a table with no rows.
const ReportTableView* tableOf(const ReportRunView& run, const std::string& name) {
    for (const auto& t : run.tables)
        if (core::sameName(t.name, name)) return &t;
    return nullptr;
}

// expect report N "file.rpt" [title "..."] [dest 0|1] [reports M]
void expectRunSettings(Step& step, const ReportRunView& run) {
    constexpr const char* kUsage = "usage: expect report N \"file.rpt\" [title \"...\"] [dest 0|1] [reports M]";
    // The file name is preceded by N and followed by word and value pairs, so a well-formed
    // statement has an even count: 1 "a.rpt" dest 0 makes four. expectReport has already made sure
    // of the first two.
    if (step.args.size() % 2 != 0) return step.fail(kUsage);
    std::string wrong;
    // Differences are gathered in wrong, not reported at the first one, so a single failure line
    // names every setting that differs.
    if (!core::sameName(run.file, step.args[1].text)) wrong = "the report was " + quote(run.file);
    for (std::size_t i = 2; i + 1 < step.args.size(); i += 2) {
        const std::string& what = step.args[i].text;
        const std::string& value = step.args[i + 1].text;
        std::string found;
        // A known word whose value matches drops through to the last test, which turns away only
        // unknown words. Numbers are compared as text, so dest 01 does not match a destination of
        // 1.
        if (what == "title" && run.title != value) found = "the title was " + quote(run.title);
        else if (what == "dest" && std::to_string(run.destination) != value) found = "the destination was " + std::to_string(run.destination);
        else if (what == "reports" && std::to_string(run.reports) != value) found = "the run made " + std::to_string(run.reports) + " reports";
        else if (what != "title" && what != "dest" && what != "reports") return step.fail(kUsage);
        if (!found.empty()) wrong += (wrong.empty() ? "" : ", ") + found;
    }
    if (wrong.empty()) step.pass();
    else step.fail(wrong);
}

// expect report N TABLE rows M | expect report N TABLE ROW FIELD "value"
void expectRunTable(Step& step, const ReportRunView& run) {
    const ReportTableView* table = tableOf(run, step.args[1].text);
    // A missing table counts as zero rows, so "rows 0" passes for it. The same zero makes the
    // range check below refuse any row number, which keeps the null pointer from being
    // dereferenced.
    const std::size_t rowCount = table ? table->rows.size() : 0;
    if (step.args.size() == 4 && step.args[2].text == "rows") {
        const auto wanted = wholeArg(step, step.args[3], "the row count");
        if (!wanted) return;
        if (static_cast<long long>(rowCount) == *wanted) step.pass();
        else step.fail("found " + std::to_string(rowCount) + " rows");
        return;
    }
    if (step.args.size() != 5) return step.fail("usage: expect report N TABLE rows M | expect report N TABLE ROW FIELD \"value\"");
    const auto row = wholeArg(step, step.args[2], "the row");
    if (!row) return;
    // Rows are numbered from 1: with three rows, 1 to 3 are accepted and row 3 is read at index 2.
    if (*row < 1 || *row > static_cast<long long>(rowCount))
        return step.fail("the table had " + std::to_string(rowCount) + " rows at that run");
    for (const auto& f : table->rows[static_cast<std::size_t>(*row - 1)])
        if (core::sameName(f.field, step.args[3].text)) return expectEqual(step, f.value, step.args[4].text);
    step.fail("no field " + step.args[3].text + " in " + table->name);
}

void expectReport(Step& step) {
    if (step.args.size() < 2) return step.fail("usage: expect report N ...");
    const auto n = wholeArg(step, step.args[0], "the run");
    if (!n) return;
    const auto& hook = step.runner.data().reportRuns;
    if (!hook) return step.fail(kMissingHook);
    // The list is held here by value, so the reference to one run stays good through the check
    // that follows.
    const auto runs = hook(step.session);
    if (*n < 1 || *n > static_cast<long long>(runs.size()))
        return step.fail(std::to_string(runs.size()) + " reports ran");
    const ReportRunView& run = runs[static_cast<std::size_t>(*n - 1)];
    // Quoting decides the form: 1 "a.rpt" checks the settings of the run, while an unquoted second
    // word is taken as a table name.
    if (step.args[1].quoted) expectRunSettings(step, run);
    else expectRunTable(step, run);
}

}  // namespace

// Handlers see only the arguments after the full statement name, so for "expect table" args[0] is
// already the table.
void addDataStatements(ScenarioRunner& runner) {
    runner.add("copy-data", copyData);
    runner.add("table", addRow);
    runner.add("expect table", expectTable);
    runner.add("expect report", expectReport);
}

}  // namespace harness
