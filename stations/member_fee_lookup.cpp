/*
 * Finds what a station member is paid: the tariff file for the station kind is opened, the record
 * for the tariff type is located and read, and the fee is taken from the field that belongs to the
 * role. The result carries an outcome instead of showing anything, and the caller turns it into a
 * message with the two functions at the end.
 */
#include "stations/member_fee_lookup.h"

#include "core/blanks.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/records/station_fee_tariff.h"
#include "forms_common/incomplete_record.h"
#include "stations/member_roles.h"
#include "stations/tariff_records.h"

#include <optional>
#include <vector>

namespace stations {
namespace {

using Normal = core::StationFeeTariff<core::StationKind::Normal>;
using Special = core::StationFeeTariff<core::StationKind::Special>;

std::optional<core::Currency> roleFee(core::StationKind kind, const std::vector<std::uint8_t>& record,
                                      std::string_view role) {
    // The president's fee is read at the Normal offset for both kinds, so the two layouts must
    // keep that field in the same place.
    if (role == kPresidente) return core::getCurrency(record, Normal::presidente.offset);
    if (kind == core::StationKind::Normal && role == kSegretario)
        return core::getCurrency(record, Normal::segretario.offset);
    // In a special station the secretary is paid from the scrutineer's field; only a normal
    // station has a separate fee for him.
    if (role == kScrutatore || (kind == core::StationKind::Special && role == kSegretario))
        return core::getCurrency(record, kind == core::StationKind::Normal ? Normal::scrutatore.offset
                                                                           : Special::scrutatore.offset);
    return std::nullopt;
}

std::string_view tariffFileName(core::StationKind kind) {
    return kind == core::StationKind::Normal ? Normal::kFileName : Special::kFileName;
}

}  // namespace

MemberFee MemberFeeLookup(core::StationKind kind, std::string_view tariffType, std::string_view role) {
    const std::size_t length = kind == core::StationKind::Normal ? Normal::kSize : Special::kSize;
    MemberFee result;
    core::RecordFile file = core::RecordFile::open(core::paramsDir(), tariffFileName(kind), length);
    if (!file.isOpen()) {
        result.outcome = MemberFee::Outcome::Failed;
        result.failedToOpen = true;
        result.failure = core::describeFailure(file);
        return result;
    }
    const TariffLookup found = FindTariffRecord(file, tariffType);
    std::vector<std::uint8_t> record(length);
    // Record numbers start at 1, so nothing is read when the search found none.
    if (found.failed || (found.record > 0 && file.read(found.record, record) == core::ReadResult::Failed)) {
        result.outcome = MemberFee::Outcome::Failed;
        result.failure = core::describeFailure(file);
        return result;
    }
    // No tariff matches the type: the result goes back with the outcome it was created with, and
    // no fee.
    if (found.record == 0) return result;
    // A record cut short is a warning, not a failure: the fee is still worked out below and
    // returned beside the message.
    if (forms_common::recordCutShort(file, found.record))
        result.incomplete = forms_common::incompleteFileMessage(file, "Tariffe");
    result.key = core::getText(record, kTariffKey.offset, kTariffKey.width);
    const auto fee = roleFee(kind, record, role);
    if (!fee) {
        result.outcome = MemberFee::Outcome::NoRole;
        return result;
    }
    result.outcome = MemberFee::Outcome::Fee;
    result.fee = *fee;
    return result;
}

core::Message missingTariffMessage(std::string_view tariffType) {
    return {"Tariffe non inserite", "Tariffe" + std::string(core::trimBlanks(tariffType))};
}

// Opening and reading failures share one outcome, and failedToOpen alone decides which wording is
// shown.
core::Message tariffFailureMessage(const MemberFee& found) {
    return found.failedToOpen ? core::cannotOpenMessage(found.failure, "Tariffe")
                              : core::cannotReadMessage(found.failure, "Tariffe");
}

}  // namespace stations
