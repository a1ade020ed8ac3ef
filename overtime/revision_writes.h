#pragma once
// What the revision form writes besides the save: a corrected name into the employee record, and
// the phase flags of chosen periods into the control record. Each re-reads the record it patches,
// so that what other forms wrote meanwhile stays, and says what failed.
#include "core/file_numbers.h"
#include "core/message.h"
#include "core/records/overtime_control_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overtime {

// A write that failed: the file and the reason, for the message.
struct WriteFailure {
    std::string what;
};

// cmdSalva2: `Nome` of employee record `employee` only (cut or padded to 60 characters).
std::optional<WriteFailure> writeEmployeeName(core::FileNumbers& numbers, std::string_view type,
                                              std::string_view date, std::int16_t employee, std::string_view name);

// cmdAttiva and cmdAttiva2: record 1 of "Meirin.tvd" read again and only the flags of the chosen
// periods (index 0 is period 1) set to `phase`.
std::optional<WriteFailure> writePhaseFlags(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                            const std::array<bool, 5>& chosen, core::PhaseFlag phase);

// The question before the flags are written: the chosen periods' names in their slots.
core::Message phaseQuestion(core::PhaseFlag phase, const std::array<bool, 5>& chosen);

// The messages of a write that failed (title "Errore").
core::Message nameNotSaved(const WriteFailure& failure);
core::Message phasesNotSaved(const WriteFailure& failure);

}  // namespace overtime
