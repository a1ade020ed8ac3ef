#pragma once
// A member of a normal station in the ballot round ("SegSuf"). The program only reads these files.
#include "core/records/ballot_layout.h"

namespace core {

struct BallotMemberRecord : BallotMemberLayout<30> {};

}  // namespace core
