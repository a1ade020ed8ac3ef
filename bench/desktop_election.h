#pragma once
// The program on the desktop's real windows over the bench's large election (large_election.h),
// its control record in "Meirin.tvd" set for the benchmark: hour pools as wide as a 16-bit field
// holds, or none, and the phase of every period.
#include "bench/desktop_rounds.h"
#include "bench/large_election.h"
#include "core/records/overtime_control_record.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace bench {

struct ElectionExtras {
    // Hour pools wide enough that no form finds a period over its pool, in `phase`.
    bool roomyPools = false;
    core::PhaseFlag phase = core::PhaseFlag::Authorisation;
    // The expense statement entered, as the saves that carry their figures into it find it.
    bool statement = true;
    // Every employee of the election entered (otherwise a few names are still to enter).
    bool allEntered = false;
};

class DesktopElection : public DesktopSession {
public:
    explicit DesktopElection(std::int64_t employees, const ElectionExtras& extras = {});

    std::int64_t employees() const { return employees_; }
    const LargeElectionFiles& files() const { return files_; }
    std::filesystem::path folder() const { return files_.employees.parent_path(); }

private:
    std::int64_t employees_;
    LargeElectionFiles files_;
};

// Rounds of a save on the form F, at 20,000 employees and more: `prepare` leads up to the click,
// `save` clicks; the form is closed after each round, the save's floor timed and the files put back.
// With `entered`, the election holds only its first `entered` employees of those it declares.
// `benchmark` is the row's full name.
template <class F>
void timeSave(benchmark::State& state, const std::string& benchmark, const ElectionExtras& extras,
              const std::function<void(DesktopElection&, F&)>& prepare,
              const std::function<void(DesktopElection&, F&)>& save, std::int64_t entered = -1) {
    constexpr int kRounds = 5;
    DesktopElection election(state.range(0), extras);
    if (entered >= 0 && !election.files().employees.empty())
        std::filesystem::resize_file(election.files().employees,
                                     static_cast<std::uintmax_t>(entered) * core::EmployeeOvertimeRecord::kSize);
    timeRounds(
        state, benchmark, election, kRounds, [&] { prepare(election, election.form<F>()); },
        [&] { save(election, election.form<F>()); }, [&] { election.close(election.form<F>()); },
        {election.folder(), election.root() / "Params"});
}

}  // namespace bench
