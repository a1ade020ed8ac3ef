/*
 * Writes the large election's files and its control record under the data root, then starts the
 * program over them; in a process started for one first round it only starts the program.
 */
#include "bench/desktop_election.h"

#include "bench/first_round.h"

#include "core/record_file.h"
#include "core/save_journal.h"

#include <string>

namespace bench {

DesktopElection::DesktopElection(std::int64_t employees, const ElectionExtras& extras) : employees_(employees) {
    // A program started for one first round finds the election its benchmark made.
    if (firstRoundRoot()) {
        // files_ stays empty on this path, so folder() is empty too and timeSave skips its resize.
        start();
        return;
    }
    LargeElectionShape shape;
    shape.namesToEnter = extras.allEntered ? 0 : kNamesNotInTheElection;
    shape.statement = extras.statement;
    files_ = writeLargeElection(root(), employees, shape);
    core::SaveTransaction save;
    core::OvertimeControlRecord control;
    if (extras.roomyPools) {
        for (int period = 1; period <= core::OvertimeControlRecord::kPeriods; ++period) {
            // Periods count from 1 and array elements from 0, so period 1 sets element 0.
            const auto k = static_cast<std::size_t>(period - 1);
            control.set(core::OvertimeControlRecord::medio[k], 1);
            control.set(core::OvertimeControlRecord::mensile[k], 32000);
            control.setPhase(period, extras.phase);
        }
    }
    core::RecordFile::open(folder(), "Meirin.tvd", control.kSize).write(1, control);
    // A true result from commit() means the save failed.
    if (save.commit()) fail("the election's files could not be written");
    start();
}

}  // namespace bench
