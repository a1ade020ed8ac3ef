#include "overtime/revision_lists.h"

#include "core/blanks.h"
#include "core/hour_pool_rules.h"
#include "core/numbered_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/utf8.h"
#include "overtime/authorisation_files.h"
#include "overtime/revision_search.h"

#include <optional>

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

}  // namespace

std::vector<std::string> employeeNameItems(core::FileNumbers& numbers, std::string_view type, std::string_view date) {
    std::vector<std::string> items;
    const auto election = electionOf(type, date);
    if (!election || !election->exists()) return items;
    if (core::RecordFile* file = openEmployees(numbers, *election, date)) {
        const std::int64_t count = file->recordCount();
        for (std::int64_t n = 1; n <= count; ++n) {
            core::EmployeeOvertimeRecord record;
            const core::ReadResult read = file->read(n, record);
            if (read == core::ReadResult::Failed) continue;
            items.push_back(record.get(core::EmployeeOvertimeRecord::Nome) + std::string(10, ' ') +
                            std::to_string(record.get(core::EmployeeOvertimeRecord::NDip)));
            if (read == core::ReadResult::PastEnd) break;
        }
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
    list.totals.nameCell = std::string(50, ' ') + "Totali";
    const auto election = electionOf(type, date);
    if (!election || !election->exists()) return list;
    core::RecordFile* employees = openEmployees(numbers, *election, date);
    if (!employees) return list;
    core::RecordFile* extra = nullptr;
    if (period >= 4) {
        std::string failure;
        extra = core::openUnderNumber(numbers, kQuartumFileNumber, election->path(),
                                      period == 4 ? "Quartum.tvd" : "Pentium.tvd", core::ExtraPeriodRecord::kSize,
                                      failure);
    }
    const core::AuthorisedHoursLayout layout = core::HourPoolRules::authorisedHoursLayout(period);
    const std::int64_t count = employees->recordCount();
    for (std::int64_t n = 1; n <= count; ++n) {
        core::EmployeeOvertimeRecord record;
        if (employees->read(n, record) == core::ReadResult::Failed) record = {};
        EmployeeListRow row;
        row.nameCell = " " + std::string(core::trimBlanks(record.get(core::EmployeeOvertimeRecord::Nome))) +
                       std::string(80, ' ') + std::to_string(record.get(core::EmployeeOvertimeRecord::NDip));
        std::vector<std::uint8_t> hours(layout.recordLength);
        bool read = false;
        if (period >= 4) {
            read = extra && extra->read(n, hours) != core::ReadResult::Failed;
        } else {
            hours.assign(record.bytes.begin(), record.bytes.end());
            read = true;
        }
        if (read) {
            row.hours = {core::getInt16(hours, layout.day.offset), core::getInt16(hours, layout.fn.offset),
                         core::getInt16(hours, layout.nf.offset)};
        }
        row.total = row.hours[0] + row.hours[1] + row.hours[2];
        for (std::size_t k = 0; k < 3; ++k) list.totals.hours[k] += row.hours[k];
        list.totals.total += row.total;
        list.rows.push_back(std::move(row));
    }
    numbers.closeRange(kEmployeeFileNumber, kQuartumFileNumber);
    return list;
}

}  // namespace overtime
