#pragma once
// One plain pass over the bytes a save handles, the yardstick of the CPU it may spend: for each
// file it changed, the new contents built from the old as a plain loop builds them (what the save
// dropped from the file's start, the first record of a deletion, left out) and compared with the
// old 8 bytes at a time.
#include "bench/file_changes.h"

namespace bench {

// The pass over `changes` against the files as `before` holds them, in milliseconds of this
// thread's CPU; the files are read before the clock starts.
double onePassMilliseconds(const FileSnapshot& before, const FileChanges& changes);

}  // namespace bench
