/*
 * Maps each period of an election to its record file and record length, and reads hours, file
 * sizes and the control record through them. The name and the length go together as a pair, since
 * a file read with the other length would be cut into records at the wrong places. The search
 * opens every file the forms need before any work starts, and its outcome and failure text then
 * feed the refusal message. No state is kept between calls.
 */
#include "overtime/period_files.h"

#include "core/part_record_fields.h"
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

// Must change together with periodFileName, which draws the same line between periods 1 to 3 and
// the extra ones.
std::size_t periodRecordLength(int period) {
    return period >= 4 ? core::ExtraPeriodRecord::kSize : core::EmployeeOvertimeRecord::kSize;
}

// Periods 1 to 3 open the same file with the same record length, so only the layout chosen by the
// period number tells their hours apart.
std::optional<long> periodHoursUsed(const core::ElectionFolder& election, int period,
                                    std::optional<std::int64_t> leaveOut) {
    core::RecordFile file =
        core::RecordFile::open(election.path(), periodFileName(election, period), periodRecordLength(period));
    if (!file.isOpen()) return std::nullopt;
    return core::HourPoolRules::hoursUsed(file, core::HourPoolRules::authorisedHoursLayout(period), leaveOut);
}

std::uint64_t electionFileLength(const core::ElectionFolder& election, const std::string& name) {
    std::string failure;
    return electionFileLength(election, name, failure).value_or(0);
}

std::optional<std::uint64_t> electionFileLength(const core::ElectionFolder& election, const std::string& name,
                                                std::string& failure) {
    std::error_code error;
    const std::filesystem::path file = core::resolveName(election.path(), name);
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Tested before the error code, because status can set that too for a missing file, which here
    // counts as a valid length of 0.
    if (status.type() == std::filesystem::file_type::not_found) return 0;
    if (!error && !std::filesystem::is_regular_file(status))
        error = std::make_error_code(std::filesystem::is_directory(status) ? std::errc::is_a_directory
                                                                           : std::errc::invalid_argument);
    // Asking file_size after a failure would overwrite the error already found.
    const std::uintmax_t length = error ? 0 : std::filesystem::file_size(file, error);
    if (!error) return length;
    failure = core::describeFailure(file, error);
    return std::nullopt;
}

PoolsElection searchPoolsElection(const std::optional<core::ElectionFolder>& election) {
    PoolsElection search;
    if (!election || !election->exists()) return search;
    // Set ahead of the checks so that the early returns below report Unreadable; Found is given
    // only once the last file has opened.
    search.outcome = PoolsElection::Outcome::Unreadable;
    core::RecordFile control =
        core::RecordFile::open(election->path(), kControlFile, core::OvertimeControlRecord::kSize);
    if (!control.isOpen() || core::readHeldRecord(control, search.control).state == core::HeldRecord::State::Failed) {
        search.failure = core::describeFailure(control);
        return search;
    }
    // Period 1 stands for 2 and 3 as well, which share its file.
    for (int period : {1, 4, 5}) {
        const core::RecordFile file =
            core::RecordFile::open(election->path(), periodFileName(*election, period), periodRecordLength(period));
        if (!file.isOpen()) {
            search.failure = core::describeFailure(file);
            return search;
        }
    }
    search.outcome = PoolsElection::Outcome::Found;
    return search;
}

// Expects a search that did not end in Found: that outcome would get the text for a non-existent
// election.
core::Message poolsSearchRefusal(const PoolsElection& search) {
    if (search.outcome == PoolsElection::Outcome::Unreadable) return core::cannotReadMessage(search.failure, "Errore");
    return {"Tipo di elezione inesistente", "Errore", core::Message::Buttons::Ok, core::Message::Icon::Exclamation};
}

core::Message cannotSaveMessage(const core::RewriteAndSwap& rewrite, std::string_view consequence) {
    core::Message message =
        core::cannotSaveMessage(core::describeFailure(rewrite.failedFile(), rewrite.error()), "Errore");
    message.text += '\r';
    message.text += consequence;
    return message;
}

}  // namespace overtime
