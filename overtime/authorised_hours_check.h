#pragma once
// AuthorisedHoursCheck: leaving the last hour box of a period tests the employee's hours of the
// period against its pool, the individual maximum and the average limit.
#include "overtime/message.h"

#include <cstdint>
#include <optional>
#include <string>

namespace overtime {

struct HoursCheckInput {
    std::int16_t day = 0, fn = 0, nf = 0;  // the three boxes, already read as whole hours
    std::optional<long> storedHours;        // the period's hours of the employees already saved
    std::string pool, maximum, average;     // the captions of the period's value labels
};

struct HoursCheckResult {
    std::string usedText;   // "Utilizzato": stored hours plus this employee's
    std::string totalText;  // the period's total box
    bool passed = false;    // the period is locked and the next one opens
    std::optional<Message> message;  // a refusal, or after a pass the average information
};

HoursCheckResult authorisedHoursCheck(const HoursCheckInput& input);

// The messages both hour checks share: the individual maximum passed (refused), and the average
// limit passed within the pool and the maximum (allowed). `maximum` is the label's caption as shown.
Message maximumExceeded(const std::string& maximum, double excess);
Message averageExceeded(double excess, const std::string& maximum);

// "Calcola": the total of the authorised-hour boxes, as plain text.
std::string totalAuthorisedText(long total);

}  // namespace overtime
