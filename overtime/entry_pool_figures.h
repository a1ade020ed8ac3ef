#pragma once
// The hour-pool figures as the authorisation form shows them: HourPoolRules with the entry form's
// settled points, turned into the texts of its boxes and value labels.
#include "overtime/message.h"

#include <optional>
#include <string>
#include <string_view>

namespace overtime {

// txtMonteOre from the count box: "60" up to 5 employees, "40" above.
std::string monteOreText(std::string_view declaredCount);
// txtMoGlob: the count times the monthly hours, as plain text.
std::string moGlobText(std::string_view declaredCount, std::string_view monteOre);

// The figures of period 1, 2 or 3 from its date boxes. An excluded period shows "0" in its pool
// and average; the maximum then keeps what it showed.
struct PeriodPoolTexts {
    bool excluded = false;
    std::string maximum;  // "Limite massimo individuale", "#####"
    std::string pool;     // " mensile", "#####"
    std::string average;  // "medio", "#####"
};
PeriodPoolTexts entryPeriodTexts(std::string_view start, std::string_view end, std::string_view monteOre,
                                 std::string_view declaredCount);

// txtGlobo after period k is recomputed: period 1 sets it to its pool, 2 and 3 add theirs.
std::string globoAfterPeriod(int period, std::string_view globo, std::string_view poolLabel);

// "Utilizzato" as a recomputation shows it: the stored hours, empty when nothing is stored.
std::string hoursUsedText(std::optional<long> storedHours);

// "Residuo": pool minus hours used; period 1 shows it with "#####", periods 2 and 3 as plain text.
std::string residueText(int period, std::string_view poolLabel, std::string_view usedLabel);

// txtRestante: global pool minus hours used.
std::string remainingText(std::string_view globo, std::string_view hoursUsed);
// The warning of txtMoUtil when the hours used exceed the global pool.
std::optional<Message> hoursUsedWarning(std::string_view globo, std::string_view hoursUsed);

}  // namespace overtime
