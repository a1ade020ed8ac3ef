#pragma once
// A member of a special station in the ballot round ("SpecSufr"). Only read.
#include "core/records/ballot_layout.h"

namespace core {

struct SpecialBallotMemberRecord : BallotMemberLayout<8> {};

}  // namespace core
