#pragma once
// How a line of the expense statement is divided between the State and the other body (Commune,
// Province or Region). Every share is rounded to cents the way the amounts are shown; the other
// share is what is left, so the two always add up to the line.
#include "core/currency.h"

#include <string_view>

namespace printouts {

struct LineShares {
    core::Currency state;
    core::Currency other;
};

// The State's m/d of the line: the quotient taken in double precision and kept to four decimals
// as computed (3.233,1099 halved is 1.616,5549, so 1.616,55), then rounded to cents; the other
// share is the rest.
LineShares LineShareSplit(core::Currency amount, int m, int d);

// The State's share of a line for the elections whose statement has two levels of station fees:
// two thirds for "Politiche_Comunali", half for the others.
core::Currency typeShare(std::string_view type, core::Currency amount);

// The State's share of a "Politiche_Regionali" line: the amount doubled, then divided by three,
// rounded to cents.
core::Currency stateTwoThirds(core::Currency amount);

// m/d of `amount` in double precision, kept to four decimals as computed (no rounding to cents).
core::Currency fractionOf(core::Currency amount, int m, int d);

}  // namespace printouts
