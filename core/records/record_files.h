#pragma once
// Every record file the program keeps in Params and in an election folder, with the length of
// its records: the one list that a check over all of them walks.
#include "core/records/adjustment_record.h"
#include "core/records/authorisation_dates_record.h"
#include "core/records/ballot_member_record.h"
#include "core/records/ballot_substitute_record.h"
#include "core/records/contribution_rates.h"
#include "core/records/dated_tariff_record.h"
#include "core/records/div_st_record.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/employee_tariff_table.h"
#include "core/records/extra_period_record.h"
#include "core/records/meirinc_record.h"
#include "core/records/name_record.h"
#include "core/records/overtime_control_record.h"
#include "core/records/special_ballot_member_record.h"
#include "core/records/special_ballot_substitute_record.h"
#include "core/records/statement_record.h"
#include "core/records/station_fee_tariff.h"
#include "core/records/station_member_record.h"
#include "core/records/station_state_share.h"
#include "core/records/substitute_record.h"
#include "core/records/tprov_record.h"
#include "core/records/versum_record.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace core {

struct RecordFileKind {
    std::string_view name;      // as the program names it; "dd-mm-yy.tvd" for the employee file
    std::size_t recordLength;
    // A file of one record (the program reads and writes record 1 only): its fields by name, end
    // to end (part_record_fields.h). Empty for a file of many records, and for the secretaries'
    // tariffs, which nothing reads.
    std::span<const FieldName> oneRecordFields = {};
};

inline constexpr std::size_t kSecretaryTariffTableSize = 470;  // "PmSeg.dat"

inline constexpr std::array kRecordFiles{
    // Params
    RecordFileKind{"Ente.dat", NameRecord::kSize, NameRecord::fieldNames},
    RecordFileKind{"Comuni.dat", NameRecord::kSize},
    RecordFileKind{"Dipend.dat", NameRecord::kSize},
    RecordFileKind{"PmDip.dat", EmployeeTariffTable::kSize, EmployeeTariffTable::fieldNames},
    RecordFileKind{"NewPmDip.dat", EmployeeTariffTable::kSize, EmployeeTariffTable::fieldNames},
    RecordFileKind{"OldPmDip.dat", EmployeeTariffTable::kSize, EmployeeTariffTable::fieldNames},
    RecordFileKind{"PmDipc.dat", DatedTariffRecord::kSize},
    RecordFileKind{"PmSeg.dat", kSecretaryTariffTableSize},
    RecordFileKind{"Conprev.dat", ContributionRates::kSize, ContributionRates::fieldNames},
    RecordFileKind{"Tarseg.dat", StationFeeTariff<StationKind::Normal>::kSize},
    RecordFileKind{"TarSpec.dat", StationFeeTariff<StationKind::Special>::kSize},
    RecordFileKind{"Tarmag.dat", StationStateShare<StationKind::Normal>::kSize},
    RecordFileKind{"Tarmagsp.dat", StationStateShare<StationKind::Special>::kSize},
    // An election folder
    RecordFileKind{"dd-mm-yy.tvd", EmployeeOvertimeRecord::kSize},
    RecordFileKind{"Quartum.tvd", ExtraPeriodRecord::kSize},
    RecordFileKind{"Pentium.tvd", ExtraPeriodRecord::kSize},
    RecordFileKind{"Meirin.tvd", OvertimeControlRecord::kSize, OvertimeControlRecord::fieldNames},
    RecordFileKind{"Duedate.tvd", AuthorisationDatesRecord::kSize, AuthorisationDatesRecord::fieldNames},
    RecordFileKind{"Rendi.tvd", StatementRecord::kSize, StatementRecord::fieldNames},
    RecordFileKind{"Tprov.tvd", TprovRecord::kSize, TprovRecord::fieldNames},
    RecordFileKind{"DivSt.tvd", DivStRecord::kSize, DivStRecord::fieldNames},
    RecordFileKind{"Seggi.tvd", StationMemberRecord::kSize},
    RecordFileKind{"Speciale.tvd", StationMemberRecord::kSize},
    RecordFileKind{"SosSeggi.tvd", SubstituteRecord::kSize},
    RecordFileKind{"SosSpec.tvd", SubstituteRecord::kSize},
    RecordFileKind{"SegSuf.tvd", BallotMemberRecord::kSize},
    RecordFileKind{"SosSegSuf.tvd", BallotSubstituteRecord::kSize},
    RecordFileKind{"SpecSufr.tvd", SpecialBallotMemberRecord::kSize},
    RecordFileKind{"SspecSufr.tvd", SpecialBallotSubstituteRecord::kSize},
    RecordFileKind{"Congs.tvd", AdjustmentRecord::kSize},
    RecordFileKind{"Congs1.tvd", AdjustmentRecord::kSize},
    RecordFileKind{"Versum.tvd", VersumRecord::kSize},
    RecordFileKind{"Versumc.tvd", VersumRecord::kSize},
    RecordFileKind{"Meirinc.tvd", MeirincRecord::kSize, MeirincRecord::fieldNames},
};

// The record length of the file named `fileName` (matched without regard to case), or none for
// a file that is no record file of the program.
std::optional<std::size_t> recordLengthOf(std::string_view fileName);
// The kind of the file named `fileName`, or none.
const RecordFileKind* recordFileKindOf(std::string_view fileName);

}  // namespace core
