#pragma once
// The substitute of a special-station member in the ballot round ("SspecSufr"). Only read.
#include "core/records/ballot_layout.h"

namespace core {

struct SpecialBallotSubstituteRecord : BallotSubstituteLayout<8> {};

}  // namespace core
