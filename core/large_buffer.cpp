#include "core/large_buffer.h"

#include <sys/mman.h>

#include <cstdlib>

namespace core {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// From half a large page up a block takes whole large pages: the rest of the last one is never
// touched unless the block grows into it.
constexpr std::size_t kLargeFrom = kLargePage / 2;

std::size_t roundedUp(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* allocateLargeBuffer(std::size_t bytes) {
    if (bytes < kLargeFrom) {
        if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
        throw std::bad_alloc();
    }
    // Mapped with a large page's worth to spare, then cut to a range that starts on a large page.
    const std::size_t size = roundedUp(bytes);
    void* mapped = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~std::uintptr_t{kLargePage - 1};
    if (aligned > start) ::munmap(mapped, aligned - start);
    if (const std::uintptr_t end = start + size + kLargePage; end > aligned + size)
        ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    // Advice only: where large pages are not offered the buffer works the same.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void freeLargeBuffer(void* memory, std::size_t bytes) noexcept {
    if (bytes < kLargeFrom) return std::free(memory);
    // Given back at once, not kept for a later block of its size: the pages given back are the
    // ones the system hands out next, already in place, whatever size is asked for next; blocks
    // kept for sizes that did not come again held tens of megabytes and made the next save touch
    // new pages instead.
    ::munmap(memory, roundedUp(bytes));
}

}  // namespace core
