#include "bench/desktop_election.h"

#include "bench/first_round.h"

#include "core/record_file.h"
#include "core/records/extra_period_record.h"
#include "core/records/statement_record.h"
#include "overtime/period_files.h"
#include "core/save_journal.h"
#include "statement/statement_files.h"

#include <string>
#include <tuple>

namespace bench {

DesktopElection::DesktopElection(std::int64_t employees, const ElectionExtras& extras) : employees_(employees) {
    // A program started for one first round finds the election its benchmark made.
    if (firstRoundRoot()) {
        start();
        return;
    }
    core::SaveTransaction save;
    const std::int64_t namesToEnter = extras.allEntered ? 0 : kNamesNotInTheElection;
    files_ = writeLargeElection(root(), employees, namesToEnter);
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
    if (extras.allPeriods) {
        using Extra = core::ExtraPeriodRecord;
        for (const auto& [name, start, end] : {std::tuple{overtime::kQuartumFile, "01-06-24", "03-06-24"},
                                               std::tuple{overtime::kPentiumFile, "04-06-24", "06-06-24"}}) {
            core::RecordFile file = core::RecordFile::open(folder(), name, Extra::kSize);
            for (std::int64_t n = 1; n <= employees; ++n) {
                Extra record;
                record.set(Extra::NDip, static_cast<std::int16_t>(n));
                record.set(Extra::MonteOre, 40);
                record.set(Extra::Dipendenti, static_cast<std::int16_t>(employees + namesToEnter));
                record.set(Extra::Nome, employeeName(n));
                record.set(Extra::period.start, start);
                record.set(Extra::period.end, end);
                record.set(Extra::A4Fer, 1);
                file.write(n, record);
            }
        }
    }
    if (save.commit()) fail("the election's files could not be written");
    start();
}

}  // namespace bench
