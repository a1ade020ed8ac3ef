#pragma once
// Memory for buffers of megabytes that are filled once from end to end (a file's new content, the
// cells of a list of thousands of rows): where the system offers large pages they are asked for,
// so that filling the buffer takes one page fault every 2 MiB rather than one every 4 KiB, which on
// a virtual machine is most of what building such a buffer costs. Smaller blocks come from malloc.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace core {

// Allocation and release for LargeBufferAllocator; `bytes` is the size asked for, in both.
void* allocateLargeBuffer(std::size_t bytes);
void freeLargeBuffer(void* memory, std::size_t bytes) noexcept;

template <class T>
struct LargeBufferAllocator {
    using value_type = T;
    LargeBufferAllocator() = default;
    template <class U>
    LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(allocateLargeBuffer(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { freeLargeBuffer(memory, count * sizeof(T)); }
    template <class U>
    bool operator==(const LargeBufferAllocator<U>&) const noexcept { return true; }
};

using LargeBuffer = std::vector<std::uint8_t, LargeBufferAllocator<std::uint8_t>>;

}  // namespace core
