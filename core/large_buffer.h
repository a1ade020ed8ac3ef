#pragma once
// Memory for buffers of megabytes that are filled once from end to end (a file's new content, the
// cells of a list of thousands of rows): where the system offers large pages they are asked for,
// so that filling the buffer takes one page fault every 2 MiB rather than one every 4 KiB, which on
// a virtual machine is most of what building such a buffer costs. Smaller blocks come from malloc.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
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
    // A buffer grown is filled by whoever grows it (a read from the disk, a copy): its new bytes are
    // not zeroed first, which for a change of a few bytes costs a call and for megabytes as much
    // again as filling them.
    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const LargeBufferAllocator<U>&) const noexcept { return true; }
};

using LargeBuffer = std::vector<std::uint8_t, LargeBufferAllocator<std::uint8_t>>;

}  // namespace core
