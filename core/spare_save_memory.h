#pragma once
// The memory the saves keep from one save to the next: the buffers of the files a save streams
// (staged_file.h), kept with their pages in place so that a save streaming about as much again
// touches no new memory. Held on the thread the saves run on, until that thread hands it back.
#include <cstddef>
#include <cstdint>

namespace core {

// How many buffers the saves of this thread have kept for the next one so far: it moves with
// every save that streamed a file.
std::uint64_t spareSaveMemoryKept();
// The bytes this thread's saves hold for the next one.
std::size_t spareSaveMemoryHeld();
// Hands back to the system every buffer this thread's saves hold for the next one.
void releaseSpareSaveMemory();

}  // namespace core
