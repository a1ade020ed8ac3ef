/*
 * Takes each share in double precision and rounds it to cents; the functions differ in whether
 * they multiply or divide first, which can move the last decimal kept.
 */
#include "printouts/statement_shares.h"

#include "core/number_writers.h"

namespace printouts {

using core::AmountFormat;
using core::Currency;

// Divides before multiplying: 100 at 5/6 passes through 16.67 unrounded. `d` must not be zero.
Currency fractionOf(Currency amount, int m, int d) { return Currency::fromBinaryDouble(amount.toDouble() / d * m); }

LineShares LineShareSplit(Currency amount, int m, int d) {
    const Currency state = AmountFormat::round(fractionOf(amount, m, d));
    return {state, amount - state};
}

Currency typeShare(std::string_view type, Currency amount) {
    if (type == "Politiche_Comunali")
        return AmountFormat::round(Currency::fromBinaryDouble(amount.toDouble() * 2 / 3));
    return AmountFormat::round(fractionOf(amount, 1, 2));
}

Currency stateTwoThirds(Currency amount) {
    const Currency doubled = amount * 2;
    return AmountFormat::round(Currency::fromBinaryDouble(doubled.toDouble() / 3));
}

}  // namespace printouts
