// Statements on files under the data root: set-up with plain bytes, and checks of sizes and
// single fields.
#include "core/cp1252.h"
#include "core/text_case.h"
#include "testing/scenario/builtin_statements.h"
#include "testing/scenario/field_type.h"
#include "testing/scenario/statement_support.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

namespace harness {

namespace fs = std::filesystem;

namespace {

// The folders of `path`, made as needed; a file standing where one of them goes gives way to it.
void makeFolders(const fs::path& path) {
    fs::path folder;
    std::error_code ec;
    for (const fs::path& part : path.parent_path()) {
        folder /= part;
        if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) fs::remove(folder, ec);
    }
    fs::create_directories(path.parent_path(), ec);
}

// A set-up that could not be written fails its scenario: a full disk must not pass for a
// program that lost the file. The bytes reach the file only at close, so close is checked too.
bool writeWhole(const fs::path& path, const std::vector<char>& bytes, std::string& error) {
    makeFolders(path);
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out) return true;
    error = std::string(kSetUpFailed) + ": cannot write " + path.string() + (errno ? " (" + std::string(std::strerror(errno)) + ")" : "");
    return false;
}

std::optional<std::vector<char>> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// file PATH size N | file PATH text "..." | file PATH cut N
void fileStatement(Step& step) {
    static const char* usage = "file PATH size N | file PATH text \"...\" | file PATH cut N";
    if (!step.expectArgs(3, usage)) return;
    const auto path = dataPath(step, step.args[0]);
    if (!path) return;
    std::vector<char> bytes;
    if (step.args[1].text == "size") {
        const auto n = wholeArg(step, step.args[2], "the size");
        if (!n) return;
        if (*n < 0 || *n > (1LL << 30)) return step.fail("the size must be 0 to 1073741824");
        bytes.assign(static_cast<std::size_t>(*n), '\0');
    } else if (step.args[1].text == "text") {
        const std::string text = core::toCp1252(step.args[2].text);
        bytes.assign(text.begin(), text.end());
    } else if (step.args[1].text == "cut") {
        // A damaged file: the first N bytes of what is there.
        const auto n = wholeArg(step, step.args[2], "the size");
        if (!n) return;
        auto existing = readWhole(*path);
        if (!existing) return step.fail("no file to cut at " + path->string());
        if (*n < 0) return step.fail("the size must not be negative");
        if (static_cast<std::size_t>(*n) < existing->size()) existing->resize(static_cast<std::size_t>(*n));
        bytes = std::move(*existing);
    } else {
        return step.fail(std::string("usage: ") + usage);
    }
    std::string error;
    if (!writeWhole(*path, bytes, error)) step.fail(error);
}

bool nothingAt(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

// remove PATH: a file, or a folder with all it holds, removed by hand (outside the program).
void removeStatement(Step& step) {
    if (!step.expectArgs(1, "remove PATH")) return;
    const auto path = dataPath(step, step.args[0]);
    if (!path) return;
    std::error_code ec;
    if (nothingAt(*path)) return step.fail("nothing to remove at " + path->string());
    fs::remove_all(*path, ec);
    if (ec) step.fail("cannot remove " + path->string() + " (" + ec.message() + ")");
}

// poke PATH OFFSET FIELD VALUE: writes one field, making the file (zero-filled) as long as needed.
void pokeStatement(Step& step) {
    if (!step.expectArgs(4, "poke PATH OFFSET i16|i32|cur|text:W|bytes:W VALUE")) return;
    const auto path = dataPath(step, step.args[0]);
    const auto offset = path ? wholeArg(step, step.args[1], "the offset") : std::nullopt;
    if (!offset) return;
    if (*offset < 0 || *offset > (1LL << 30)) return step.fail("the offset must be 0 to 1073741824");
    const auto type = parseFieldType(step.args[2].text);
    if (!type) return step.fail("unknown field " + quote(step.args[2].text));
    std::string error;
    const auto field = encodeField(*type, step.args[3].text, error);
    if (!field) return step.fail(error);
    std::vector<char> bytes = readWhole(*path).value_or(std::vector<char>{});
    const auto end = static_cast<std::size_t>(*offset) + field->size();
    if (bytes.size() < end) bytes.resize(end, '\0');
    std::copy(field->begin(), field->end(), bytes.begin() + *offset);
    if (!writeWhole(*path, bytes, error)) step.fail(error);
}

// What stands at a path, for a failure line.
std::string whatStandsAt(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_directory(status)) return "a folder is there";
    if (fs::is_regular_file(status)) return "the file exists, " + std::to_string(fs::file_size(path, ec)) + " bytes";
    return "something is there";
}

// expect file PATH size N | expect file PATH missing ("missing": nothing at all stands there)
void expectFile(Step& step) {
    if (!step.expectArgsBetween(2, 3, "expect file PATH size N | expect file PATH missing")) return;
    const auto path = dataPath(step, step.args[0]);
    if (!path) return;
    std::error_code ec;
    if (step.args[1].text == "missing" && step.args.size() == 2) {
        if (nothingAt(*path)) step.pass();
        else step.fail(whatStandsAt(*path));
        return;
    }
    if (step.args[1].text != "size" || step.args.size() != 3)
        return step.fail("usage: expect file PATH size N | expect file PATH missing");
    const auto n = wholeArg(step, step.args[2], "the size");
    if (!n) return;
    if (!fs::is_regular_file(*path, ec)) return step.fail(nothingAt(*path) ? "the file is missing" : whatStandsAt(*path));
    const auto size = fs::file_size(*path, ec);
    if (static_cast<long long>(size) == *n) step.pass();
    else step.fail("the file has " + std::to_string(size) + " bytes");
}

// expect folder PATH present | expect folder PATH missing
void expectFolder(Step& step) {
    const char* usage = "expect folder PATH present|missing";
    if (!step.expectArgs(2, usage)) return;
    const auto path = dataPath(step, step.args[0]);
    if (!path) return;
    std::error_code ec;
    const std::string& what = step.args[1].text;
    if (what == "present") {
        if (fs::is_directory(fs::symlink_status(*path, ec))) step.pass();
        else step.fail(nothingAt(*path) ? "nothing is there" : whatStandsAt(*path));
    } else if (what == "missing") {
        if (nothingAt(*path)) step.pass();
        else step.fail(whatStandsAt(*path));
    } else {
        step.fail(std::string("usage: ") + usage);
    }
}

}  // namespace

namespace {

// The field at step.args[first] (offset), [first + 1] (type), [first + 2] (value) of `bytes`.
void expectField(Step& step, const std::vector<char>& bytes, std::size_t first) {
    const auto offset = wholeArg(step, step.args[first], "the offset");
    if (!offset) return;
    const auto type = parseFieldType(step.args[first + 1].text);
    if (!type) return step.fail("unknown field " + quote(step.args[first + 1].text));
    if (*offset < 0 || static_cast<std::size_t>(*offset) + type->width > bytes.size())
        return step.fail("the file ends at byte " + std::to_string(bytes.size()));
    const core::ConstBytes stored(reinterpret_cast<const std::uint8_t*>(bytes.data()) + *offset, type->width);
    std::string error;
    if (fieldHolds(*type, stored, step.args[first + 2].text, error)) step.pass();
    else if (!error.empty()) step.fail(error);
    else step.fail("found " + quote(describeField(*type, stored)));
}

// The copies set aside beside `file`: "<name>.incompleto-aaaammgg-hhmmss", perhaps with "-n".
std::vector<fs::path> copiesSetAside(const fs::path& file) {
    static const std::regex stamp(R"(\.incompleto-\d{8}-\d{6}(-\d+)?)");
    const std::string name = core::upperCase(file.filename().string());
    std::vector<fs::path> copies;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string found = entry.path().filename().string();
        if (core::upperCase(found).starts_with(name) && std::regex_match(found.substr(name.size()), stamp))
            copies.push_back(entry.path());
    }
    return copies;
}

// expect set-aside PATH none | expect set-aside PATH size N | expect set-aside PATH OFFSET FIELD VALUE:
// no copy of the file set aside beside it, or exactly one, of N bytes or holding that field.
void expectSetAside(Step& step) {
    static const char* usage = "expect set-aside PATH none | expect set-aside PATH size N | expect set-aside PATH OFFSET FIELD VALUE";
    if (!step.expectArgsBetween(2, 4, usage)) return;
    if ((step.args.size() == 2 && step.args[1].text != "none") || (step.args.size() == 3 && step.args[1].text != "size"))
        return step.fail(std::string("usage: ") + usage);
    const auto path = dataPath(step, step.args[0]);
    if (!path) return;
    const std::vector<fs::path> copies = copiesSetAside(*path);
    if (step.args.size() == 2 && step.args[1].text == "none") {
        if (copies.empty()) step.pass();
        else step.fail("set aside as " + copies.front().filename().string());
        return;
    }
    if (copies.size() != 1) return step.fail(std::to_string(copies.size()) + " copies set aside");
    const auto bytes = readWhole(copies.front());
    if (!bytes) return step.fail("cannot read " + copies.front().string());
    if (step.args.size() == 4) return expectField(step, *bytes, 1);
    const auto n = wholeArg(step, step.args[2], "the size");
    if (!n) return;
    if (static_cast<long long>(bytes->size()) == *n) step.pass();
    else step.fail("the copy has " + std::to_string(bytes->size()) + " bytes");
}

}  // namespace

void expectFileField(Step& step) {
    if (!step.expectArgs(4, "expect PATH OFFSET i16|i32|cur|text:W|bytes:W VALUE")) return;
    const auto path = dataPath(step, step.args[0]);
    if (!path) return;
    const auto bytes = readWhole(*path);
    if (!bytes) return step.fail("the file is missing");
    expectField(step, *bytes, 1);
}

void addFileStatements(ScenarioRunner& runner) {
    runner.add("file", fileStatement);
    runner.add("poke", pokeStatement);
    runner.add("remove", removeStatement);
    runner.add("expect file", expectFile);
    runner.add("expect folder", expectFolder);
    runner.add("expect set-aside", expectSetAside);
}

}  // namespace harness
