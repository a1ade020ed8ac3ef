#pragma once
// The program on the desktop's real windows over a large election of the overtime forms (see
// large_election.h): its control record in "Meirin.tvd" and, when asked, an expense statement
// already entered ("Rendi.tvd"), as the saves that carry their figures into it find it.
#include "bench/desktop_session.h"
#include "bench/large_election.h"
#include "core/records/overtime_control_record.h"

#include <cstdint>
#include <filesystem>

namespace bench {

struct ElectionExtras {
    // Hour pools wide enough that no form finds a period over its pool, in `phase`.
    bool roomyPools = false;
    core::PhaseFlag phase = core::PhaseFlag::Authorisation;
    bool statement = false;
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

}  // namespace bench
