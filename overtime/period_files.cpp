#include "overtime/period_files.h"

#include "core/hour_pool_rules.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "overtime/authorisation_files.h"

#include <filesystem>

namespace overtime {

std::string periodFileName(const core::ElectionFolder& election, int period) {
    if (period == 4) return kQuartumFile;
    if (period == 5) return kPentiumFile;
    return employeeFileName(election.date());
}

std::size_t periodRecordLength(int period) {
    return period >= 4 ? core::ExtraPeriodRecord::kSize : core::EmployeeOvertimeRecord::kSize;
}

std::optional<long> periodHoursUsed(const core::ElectionFolder& election, int period,
                                    std::optional<std::int64_t> leaveOut) {
    core::RecordFile file =
        core::RecordFile::open(election.path(), periodFileName(election, period), periodRecordLength(period));
    if (!file.isOpen()) return std::nullopt;
    return core::HourPoolRules::hoursUsed(file, core::HourPoolRules::authorisedHoursLayout(period), leaveOut);
}

std::uint64_t electionFileLength(const core::ElectionFolder& election, const std::string& name) {
    std::error_code error;
    const std::filesystem::path file = core::resolveName(election.path(), name);
    if (!std::filesystem::is_regular_file(file, error)) return 0;
    const std::uintmax_t length = std::filesystem::file_size(file, error);
    return error ? 0 : length;
}

core::Message cannotSaveMessage(const core::RewriteAndSwap& rewrite, std::string_view consequence) {
    core::Message message =
        core::cannotSaveMessage(core::describeFailure(rewrite.failedFile(), rewrite.error()), "Errore");
    message.text += "\r" + std::string(consequence);
    return message;
}

}  // namespace overtime
