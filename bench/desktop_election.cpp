#include "bench/desktop_election.h"

#include "core/record_file.h"
#include "core/records/statement_record.h"
#include "core/save_journal.h"
#include "statement/statement_files.h"

#include <string>

namespace bench {

DesktopElection::DesktopElection(std::int64_t employees, const ElectionExtras& extras) : employees_(employees) {
    core::SaveTransaction save;
    files_ = writeLargeElection(root(), employees);
    core::OvertimeControlRecord control;
    if (extras.roomyPools) {
        for (int period = 1; period <= core::OvertimeControlRecord::kPeriods; ++period) {
            const auto k = static_cast<std::size_t>(period - 1);
            control.set(core::OvertimeControlRecord::medio[k], 1);
            control.set(core::OvertimeControlRecord::mensile[k], 32000);
            control.setPhase(period, extras.phase);
        }
    }
    core::RecordFile::open(folder(), "Meirin.tvd", control.kSize).write(1, control);
    if (extras.statement) {
        core::StatementRecord statement;
        statement.set(core::StatementRecord::onorari, core::Currency::fromWhole(700));
        core::RecordFile::open(folder(), std::string(statement::kStatementFile), statement.kSize).write(1, statement);
    }
    if (save.commit()) fail("the election's files could not be written");
    start();
}

}  // namespace bench
