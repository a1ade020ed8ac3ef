#pragma once
// The revision form's check of a period's authorised hours, made when the last box of the period
// is left: the hours already paid, the individual maximum, the average limit and the period's
// pool, with the hours used by all employees recounted with this employee's boxes in place.
#include "overtime/message.h"

#include <optional>
#include <string>

namespace overtime {

struct RevisionHoursInput {
    long day = 0, fn = 0, nf = 0;        // the three boxes, read as whole hours
    double paidTotal = 0;                // the period's paid total
    std::optional<long> used;            // the recount; nothing when the file holds no record
    std::string pool, maximum, average;  // the captions of the period's labels
};

struct RevisionHoursResult {
    bool passed = false;             // the boxes are locked and "Conferma" takes over
    std::optional<Message> message;  // a refusal, or with a pass the average information
    std::string usedText;            // the hours-used label
};

RevisionHoursResult revisionHoursCheck(const RevisionHoursInput& input);

}  // namespace overtime
