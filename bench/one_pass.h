#pragma once
// One plain pass over the bytes a save handles, the yardstick of the CPU it may spend: for each
// file it changed, the old contents read in whole, the new contents built from them as a plain loop
// builds them (what the save dropped from the file's start, the first record of a deletion, left
// out) and compared with the old 8 bytes at a time.
#include "bench/file_changes.h"

namespace bench {

// The pass over `changes` against the files as `before` holds them (its copies, in memory the
// system keeps for files, as the program finds its files), in milliseconds of this thread's CPU.
double onePassMilliseconds(const FileSnapshot& before, const FileChanges& changes);

}  // namespace bench
