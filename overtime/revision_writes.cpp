/*
 * Patches single fields of an election's records in place and words the messages that go with it.
 * Both writers go through patchElectionRecord, which finds the election, opens the file and
 * applies a small change to the record, so each writer supplies only a file, a record number and a
 * lambda. An empty result means the write succeeded; otherwise the failure text goes to one of the
 * two message builders at the end. phaseQuestion only builds text and writes nothing, so asking
 * and writing are separate calls.
 */
#include "overtime/revision_writes.h"

#include "core/numbered_file.h"
#include "core/records/employee_overtime_record.h"
#include "overtime/authorisation_files.h"

namespace overtime {
namespace {

// `R` sets both the record size the file is opened with and the type handed to `patch`, so it must
// match the layout of the file in `name`. The three ways to fail give different texts: the
// election's path, the reason it would not open, or the file's own failure.
template <core::RecordLayout R, typename Patch>
std::optional<WriteFailure> patchElectionRecord(core::FileNumbers& numbers, int fileNumber, std::string_view type,
                                                std::string_view date, std::string_view name, std::int64_t n,
                                                Patch&& patch) {
    const auto election = electionOf(type, date);
    if (!election || !election->exists()) return WriteFailure{"Elezioni/" + std::string(type) + "/" + std::string(date)};
    std::string failure;
    core::RecordFile* file = core::openUnderNumber(numbers, fileNumber, election->path(), name, R::kSize, failure);
    if (!file) return WriteFailure{failure};
    if (!core::patchRecord<R>(*file, n, patch)) return WriteFailure{core::describeFailure(*file)};
    return std::nullopt;
}

}  // namespace

std::optional<WriteFailure> writeEmployeeName(core::FileNumbers& numbers, std::string_view type,
                                              std::string_view date, std::int16_t employee, std::string_view name) {
    return patchElectionRecord<core::EmployeeOvertimeRecord>(
        numbers, kEmployeeFileNumber, type, date, employeeFileName(date), employee,
        [&](core::EmployeeOvertimeRecord& record) { record.set(core::EmployeeOvertimeRecord::Nome, name); });
}

std::optional<WriteFailure> writePhaseFlags(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                            const std::array<bool, 5>& chosen, core::PhaseFlag phase) {
    return patchElectionRecord<core::OvertimeControlRecord>(
        numbers, kControlFileNumber, type, date, "Meirin.tvd", 1, [&](core::OvertimeControlRecord& record) {
            // Periods not chosen are skipped rather than cleared, so they keep the phase they had.
            for (int period = 1; period <= 5; ++period)
                if (chosen[static_cast<std::size_t>(period - 1)]) record.setPhase(period, phase);
        });
}

// Any phase other than Liquidation gets the authorisation wording.
core::Message phaseQuestion(core::PhaseFlag phase, const std::array<bool, 5>& chosen) {
    const bool liquidation = phase == core::PhaseFlag::Liquidation;
    // The two sets spell some names with a blank before "Periodo", some without.
    static constexpr std::array<const char*, 5> kLiquidationNames{"1°Periodo", "2°Periodo", "3° Periodo", "4°Periodo",
                                                                  "5°Periodo"};
    static constexpr std::array<const char*, 5> kAuthorisationNames{"1°Periodo", "2°Periodo", "3° Periodo",
                                                                    "4° Periodo", "5° Periodo"};
    std::string names;
    for (std::size_t k = 0; k < 5; ++k) {
        // The separator depends on the slot, not on what was chosen, so an unchosen period leaves
        // its slot blank. Periods 1 and 3 give "1°Periodo -  - 3° Periodo -  - ".
        if (k > 0) names += " - ";
        if (chosen[k]) names += liquidation ? kLiquidationNames[k] : kAuthorisationNames[k];
    }
    if (liquidation)
        return {"State per attivare l'inserimento delle ore da liquidare del periodo " + names +
                    ". Attenzione, una volta attivato le ore autorizzate si disattivano e possono essere modificate "
                    "solo dopo aver riattivato l'autorizzazione . Attivare?",
                "Liquidazione ore straordinario", core::Message::Buttons::YesNo};
    return {"State per attivare l'inserimento delle ore da autorizzare del " + names +
                ". Attenzione, una volta attivato le ore da liquidare si disattivano e possono essere modificate solo "
                "dopo aver riattivato la liquidazione. Attivare?",
            "Autorizzazione ore straordinario", core::Message::Buttons::YesNo};
}

core::Message nameNotSaved(const WriteFailure& failure) {
    return {core::notDoneBecause("Il nominativo non è stato memorizzato", failure.what), "Errore"};
}

core::Message phasesNotSaved(const WriteFailure& failure) {
    return {core::notDoneBecause("Le fasi dei periodi non sono state memorizzate", failure.what), "Errore"};
}

}  // namespace overtime
