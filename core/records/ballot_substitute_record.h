#pragma once
// The substitute of a normal-station member in the ballot round ("SosSegSuf"). Only read.
#include "core/records/ballot_layout.h"

namespace core {

struct BallotSubstituteRecord : BallotSubstituteLayout<30> {};

}  // namespace core
