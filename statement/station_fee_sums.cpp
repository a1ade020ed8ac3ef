#include "statement/station_fee_sums.h"

#include "core/numbered_file.h"
#include "core/records/ballot_member_record.h"
#include "core/records/ballot_substitute_record.h"
#include "core/records/special_ballot_member_record.h"
#include "core/records/special_ballot_substitute_record.h"
#include "core/records/station_member_record.h"
#include "core/records/substitute_record.h"
#include "statement/statement_files.h"

#include <array>
#include <system_error>
#include <string_view>

namespace statement {
namespace {

// One of the four files of a kind: its name, its number, its record length and where the fee is.
struct FeeFile {
    std::string_view name;
    int number;
    std::size_t recordLength;
    std::size_t feeOffset;
};

template <class R>
constexpr FeeFile feeFile(std::string_view name, int number) {
    return {name, number, R::kSize, R::onorario.offset};
}

// In the order they are opened: the member files decide whether the sum can be made at all.
constexpr std::array<FeeFile, 4> kNormalFiles = {
    feeFile<core::StationMemberRecord>("Seggi.tvd", 3),
    feeFile<core::SubstituteRecord>("SosSeggi.tvd", 5),
    feeFile<core::BallotMemberRecord>("SegSuf.tvd", 4),
    feeFile<core::BallotSubstituteRecord>("SosSegSuf.tvd", 6),
};
constexpr std::array<FeeFile, 4> kSpecialFiles = {
    feeFile<core::StationMemberRecord>("Speciale.tvd", 3),
    feeFile<core::SubstituteRecord>("SosSpec.tvd", 5),
    feeFile<core::SpecialBallotMemberRecord>("SpecSufr.tvd", 4),
    feeFile<core::SpecialBallotSubstituteRecord>("SspecSufr.tvd", 6),
};

// Adds the fees of records 1 to the rounded record count to `sum`; a record reaching past the end
// adds its fee as read (zeros past the end) and ends the walk.
std::optional<core::Message> addFees(core::RecordFile& file, std::size_t feeOffset, core::Currency& sum) {
    bool readFailed = false;
    try {
        file.forEachRecord(1, file.recordCount(),
                           [&](std::int64_t, core::ConstBytes record, core::ReadResult result) {
                               if (result == core::ReadResult::Failed) {
                                   readFailed = true;
                                   return false;
                               }
                               sum += core::getCurrency(record, feeOffset);
                               return result == core::ReadResult::Complete;
                           });
    } catch (const core::CurrencyOverflow&) {
        // Fees no election can hold: the file is damaged.
        return core::cannotReadMessage(
            core::describeFailure(file.path(), std::make_error_code(std::errc::result_out_of_range)), kStatementTitle);
    }
    if (readFailed) return core::cannotReadMessage(core::describeFailure(file), kStatementTitle);
    return std::nullopt;
}

}  // namespace

FeeSum stationFeeSum(core::FileNumbers& files, const core::ElectionFolder& election, core::StationKind kind) {
    if (!election.exists()) return {};
    FeeSum result;
    core::Currency total;
    for (const FeeFile& f : kind == core::StationKind::Normal ? kNormalFiles : kSpecialFiles) {
        std::string failure;
        core::RecordFile* file = core::openUnderNumber(files, f.number, election.path(), f.name, f.recordLength, failure);
        if (!file) {
            result.failure = core::cannotOpenMessage(failure, kStatementTitle);
            return result;
        }
        if ((result.failure = addFees(*file, f.feeOffset, total))) return result;
    }
    result.amount = total;
    return result;
}

}  // namespace statement
