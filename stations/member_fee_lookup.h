#pragma once
// MemberFeeLookup: the fee of a polling-station member, from the station tariffs by the station's
// tariff type and the member's role. The entry and the revision forms of both kinds ask it.
#include "core/currency.h"
#include "core/message.h"
#include "core/records/station_kind.h"

#include <optional>
#include <string>
#include <string_view>

namespace stations {

struct MemberFee {
    enum class Outcome {
        Fee,       // `fee` is the role's amount
        NoTariff,  // no record has the tariff type as key (an empty or missing file included)
        NoRole,    // the record is there, but the role is none of the three words
        Failed,    // the tariff file could not be opened or read: `failure` names it
    };
    Outcome outcome = Outcome::NoTariff;
    core::Currency fee;
    std::string key;      // the key of the record found, as stored
    std::string failure;  // the file and the reason, for Failed
    bool failedToOpen = false;
    // The record found is cut short: its amounts are read as far as they go, and this is told.
    std::optional<core::Message> incomplete;
};

// The first record of "Tarseg.dat" (normal) or "TarSpec.dat" (special) whose trimmed key equals
// the trimmed tariff type, case counting. The role is compared as written: "Presidente",
// "Segretario", "Scrutatore". Special stations have no Segretario amount: a Segretario there is
// paid as a Scrutatore. The file is opened and closed within the lookup.
MemberFee MemberFeeLookup(core::StationKind kind, std::string_view tariffType, std::string_view role);

// "Tariffe non inserite", titled "Tariffe" and the trimmed tariff type run together.
core::Message missingTariffMessage(std::string_view tariffType);
// A lookup that failed: the tariff file could not be opened, or read.
core::Message tariffFailureMessage(const MemberFee& found);

}  // namespace stations
