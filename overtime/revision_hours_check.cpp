/*
 * Judges a period's authorised hours by comparing their total with the hours paid, the individual
 * maximum, the average and the pool, in that order. The first check that settles the matter
 * returns, so the order decides which message appears. Nothing is kept between calls.
 */
#include "overtime/revision_hours_check.h"

#include "core/number_readers.h"
#include "core/number_writers.h"
#include "overtime/authorised_hours_check.h"

namespace overtime {
namespace {

std::string plain(double value) { return core::formatPlainNumber(value); }

}  // namespace

RevisionHoursResult revisionHoursCheck(const RevisionHoursInput& input) {
    RevisionHoursResult result;
    const long total = input.day + input.fn + input.nf;
    const double used = static_cast<double>(input.used.value_or(0));
    // Set before the first return, so a refusal carries it too.
    result.usedText = input.used ? plain(used) : std::string();
    const double pool = core::leadingNumber(input.pool);
    const double maximum = core::leadingNumber(input.maximum);
    const double average = core::leadingNumber(input.average);
    // A caption that does not read (the empty one of a zero pool) counts 0.
    const double poolAsRead = core::readLocaleNumber(input.pool).value_or(0);
    const double averageAsRead = core::readLocaleNumber(input.average).value_or(0);

    if (input.paidTotal > static_cast<double>(total)) {
        result.message = Message{"Le ore autorizzate sono inferiori a quelle liquidate di " +
                                     plain(input.paidTotal - static_cast<double>(total)) + " ore, modificare i dati",
                                 "Errore!"};
        return result;
    }
    if (static_cast<double>(total) > maximum) {
        result.message = maximumExceeded(input.maximum, static_cast<double>(total) - maximum);
        return result;
    }
    const bool aboveAverage = static_cast<double>(total) > average;
    // Going over the average is allowed while the pool has hours left: 40 hours against an average
    // of 20 pass with a message when 100 of 120 are used.
    if (aboveAverage && used < pool) {
        result.passed = true;
        result.message = averageExceeded(static_cast<double>(total) - averageAsRead, input.maximum);
        return result;
    }
    // With used equal to the pool, neither this branch nor the one above applies, so 120 of 120
    // goes on to pass without a message.
    if (aboveAverage && used > pool) {
        // The texts' missing blanks are the program's own.
        result.message = Message{"Le ore autorizzate superano non solo il limite medio mensile di " +
                                     plain(static_cast<double>(total) - average) +
                                     " ore, ma anche il limite del monte ore mensile delle" + input.pool +
                                     " ore, di n." + plain(used - pool) + "ore. Modificare i dati",
                                 "Errore"};
        return result;
    }
    // Totals within the average are still held to the pool: 10 hours with 125 of 120 used are
    // refused for 5.
    if (poolAsRead < used) {
        result.message = Message{"Le ore autorizzate superano il limite mensile di " + plain(used - poolAsRead) +
                                     " ore. Modificare i dati",
                                 "Errore"};
        return result;
    }
    result.passed = true;
    return result;
}

}  // namespace overtime
