#include "overtime/revision_lists.h"

#include "core/blanks.h"
#include "core/cp1252.h"
#include "core/hour_pool_rules.h"
#include "core/numbered_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/utf8.h"
#include "overtime/authorisation_files.h"
#include "overtime/revision_search.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace overtime {
namespace {

core::RecordFile* openEmployees(core::FileNumbers& numbers, const core::ElectionFolder& election,
                                std::string_view date) {
    std::string failure;
    return core::openUnderNumber(numbers, kEmployeeFileNumber, election.path(), employeeFileName(date),
                                 core::EmployeeOvertimeRecord::kSize, failure);
}

// Characters, not bytes: a name may hold accented letters.
std::string characters(std::string_view text, std::size_t first, std::size_t count) {
    const std::u32string chars = core::utf8::decode(text);
    if (first >= chars.size()) return {};
    return core::utf8::encode(std::u32string_view(chars).substr(first, count));
}

// Records 1 to `count` handed to `visit` as forEachRecord hands them, read in runs of about 64 KB:
// a walk reads each run into a block of its own, and a block of a megabyte is memory new to the
// process at every showing, whose pages cost more to fault in than the reading itself.
template <class Visit>
void forEachRecordInRuns(core::RecordFile& file, std::int64_t count, Visit&& visit) {
    const std::int64_t perRun = std::max<std::int64_t>(1, static_cast<std::int64_t>((64 << 10) / file.recordLength()));
    for (std::int64_t first = 1; first <= count; first += perRun)
        file.forEachRecord(first, std::min(count, first + perRun - 1), visit);
}

// The list's first cell of an employee: a blank, the name trimmed, 80 blanks and the number, built
// in one piece (a list of thousands of employees builds thousands of them at each showing).
std::string listNameCell(core::ConstBytes record) {
    using Record = core::EmployeeOvertimeRecord;
    // A blank is a blank in both code pages: the stored name is trimmed before it is decoded.
    const std::string_view name = core::trimBlanks(
        std::string_view(reinterpret_cast<const char*>(record.data() + Record::Nome.offset), Record::Nome.width));
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    char number[8];
    const auto digits = std::to_chars(number, number + sizeof number, core::getInt16(record, Record::NDip.offset));
    std::string cell;
    cell.reserve(1 + name.size() * (plain ? 1 : 3) + 80 + static_cast<std::size_t>(digits.ptr - number));
    cell += ' ';
    if (plain) cell += name;
    else cell += core::fromCp1252(name);
    cell.append(80, ' ');
    cell.append(number, digits.ptr);
    return cell;
}

}  // namespace

std::vector<std::string> employeeNameItems(core::FileNumbers& numbers, std::string_view type, std::string_view date) {
    std::vector<std::string> items;
    const auto election = electionOf(type, date);
    if (!election || !election->exists()) return items;
    if (core::RecordFile* file = openEmployees(numbers, *election, date)) {
        using Record = core::EmployeeOvertimeRecord;
        file->forEachRecord(1, file->recordCount(), [&](std::int64_t, core::ConstBytes record, core::ReadResult read) {
            if (read == core::ReadResult::Failed) return true;
            items.push_back(core::getText(record, Record::Nome.offset, Record::Nome.width) + std::string(10, ' ') +
                            std::to_string(core::getInt16(record, Record::NDip.offset)));
            return read != core::ReadResult::PastEnd;
        });
    }
    numbers.close(kEmployeeFileNumber);
    return items;
}

// The whole number, however many digits it has: a number cut to its first or last digits names
// another employee.
std::string numberOfNameItem(std::string_view item) {
    return std::string(core::trimBlanks(characters(item, kNameItemNumberStart, std::u32string::npos)));
}

std::string numberOfListCell(std::string_view cell) {
    const std::string_view trimmed = core::trimBlanks(cell);
    const std::size_t blank = trimmed.find_last_of(' ');
    return std::string(blank == std::string_view::npos ? trimmed : trimmed.substr(blank + 1));
}

EmployeeList employeeList(core::FileNumbers& numbers, std::string_view type, std::string_view date, int period) {
    EmployeeList list;
    list.totals = forEachEmployeeListRow(
        numbers, type, date, period, [&list](std::size_t count) { list.rows.reserve(count); },
        [&list](EmployeeListRow& row) { list.rows.push_back(std::move(row)); });
    return list;
}

EmployeeListRow forEachEmployeeListRow(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                       int period, const std::function<void(std::size_t)>& begin,
                                       const std::function<void(EmployeeListRow&)>& visit) {
    EmployeeListRow totals;
    totals.nameCell = std::string(50, ' ') + "Totali";
    const auto election = electionOf(type, date);
    const auto none = [&] {
        begin(0);
        return totals;
    };
    if (!election || !election->exists()) return none();
    core::RecordFile* employees = openEmployees(numbers, *election, date);
    if (!employees) return none();
    core::RecordFile* extra = nullptr;
    if (period >= 4) {
        std::string failure;
        extra = core::openUnderNumber(numbers, kQuartumFileNumber, election->path(),
                                      period == 4 ? "Quartum.tvd" : "Pentium.tvd", core::ExtraPeriodRecord::kSize,
                                      failure);
    }
    const core::AuthorisedHoursLayout layout = core::HourPoolRules::authorisedHoursLayout(period);
    const auto hoursOf = [&layout](core::ConstBytes bytes) {
        return std::array<long, 3>{core::getInt16(bytes, layout.day.offset), core::getInt16(bytes, layout.fn.offset),
                                   core::getInt16(bytes, layout.nf.offset)};
    };
    const std::int64_t count = employees->recordCount();
    // The hours of periods 4 and 5 lie in their own file, record for record.
    std::vector<std::optional<std::array<long, 3>>> extraHours;
    if (period >= 4 && extra && count > 0) {
        extraHours.resize(static_cast<std::size_t>(count));
        forEachRecordInRuns(*extra, count, [&](std::int64_t n, core::ConstBytes bytes, core::ReadResult read) {
            if (read != core::ReadResult::Failed) extraHours[static_cast<std::size_t>(n - 1)] = hoursOf(bytes);
            return true;
        });
    }
    begin(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    forEachRecordInRuns(*employees, count, [&](std::int64_t n, core::ConstBytes record, core::ReadResult) {
        // A record that could not be read is all zeros, as one past the end.
        EmployeeListRow row;
        row.nameCell = listNameCell(record);
        if (period < 4) row.hours = hoursOf(record);
        else if (static_cast<std::size_t>(n - 1) < extraHours.size() && extraHours[static_cast<std::size_t>(n - 1)])
            row.hours = *extraHours[static_cast<std::size_t>(n - 1)];
        row.total = row.hours[0] + row.hours[1] + row.hours[2];
        for (std::size_t k = 0; k < 3; ++k) totals.hours[k] += row.hours[k];
        totals.total += row.total;
        visit(row);
        return true;
    });
    numbers.closeRange(kEmployeeFileNumber, kQuartumFileNumber);
    return totals;
}

}  // namespace overtime
