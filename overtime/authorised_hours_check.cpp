/*
 * Tests the three hour boxes of a period in a fixed order: the shared pool first, then the
 * individual maximum, then the average limit. The first two refuse and return at once, while the
 * third only informs. Limits arrive as label captions and are read as numbers here, and the
 * message functions put the maximum's caption back into the text as shown.
 */
#include "overtime/authorised_hours_check.h"

#include "core/number_readers.h"
#include "core/number_writers.h"

namespace overtime {
namespace {

std::string plain(double value) { return core::formatPlainNumber(value); }

}  // namespace

HoursCheckResult authorisedHoursCheck(const HoursCheckInput& input) {
    const long total = long{input.day} + input.fn + input.nf;
    // With no stored hours the employee's own total is all that counts against the pool.
    const long used = total + input.storedHours.value_or(0);
    const double pool = core::leadingNumber(input.pool);
    const double maximum = core::leadingNumber(input.maximum);
    const double average = core::leadingNumber(input.average);

    HoursCheckResult result;
    // Both texts are set before any test, so a refusal also shows the figures that caused it.
    result.usedText = plain(static_cast<double>(used));
    result.totalText = plain(static_cast<double>(total));
    // Reaching the pool exactly is allowed. With 20 hours entered, 90 stored and a pool of 100,
    // used is 110 and the message reports 10 hours too many.
    if (used > pool) {
        result.message = Message{"Le ore autorizzate superano il limite mensile di " + plain(used - pool) +
                                     " ore. Modificare i dati",
                                 "Errore"};
        return result;
    }
    if (total > maximum) {
        result.message = maximumExceeded(input.maximum, total - maximum);
        return result;
    }
    result.passed = true;
    // When used equals the pool the check passes without the average message.
    if (total > average && used < pool) {
        const long excess = total - core::readWholeNumber16(input.average).value_or(0);
        result.message = averageExceeded(static_cast<double>(excess), input.maximum);
    }
    return result;
}

Message maximumExceeded(const std::string& maximum, double excess) {
    return {"Le ore autorizzate superano il limite massimo individuale mensile (" + maximum + " ore.), di " +
                plain(excess) + " ore. Non possono essere autorizzate. Modificare i dati",
            "Ore autorizzate"};
}

Message averageExceeded(double excess, const std::string& maximum) {
    return {"Le ore autorizzate superano il limite medio individuale mensile di " + plain(excess) +
                " ore. Possono essere autorizzate in quanto rientrano nel monte ore mensile e nel limite massimo "
                "individuale delle " +
                maximum + " ore.",
            "Ore autorizzate"};
}

std::string totalAuthorisedText(long total) { return plain(static_cast<double>(total)); }

}  // namespace overtime
