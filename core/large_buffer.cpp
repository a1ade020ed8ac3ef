#include "core/large_buffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace core {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// From half a large page up a block takes whole large pages: the rest of the last one is never
// touched unless the block grows into it.
constexpr std::size_t kLargeFrom = kLargePage / 2;

// Blocks given back are kept, up to this much, for the next ones of their size: a save or a list
// shown again takes the pages already in place instead of new ones, which cost as much again.
constexpr std::size_t kKeptAtMost = std::size_t{64} << 20;

std::size_t roundedUp(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

struct Kept {
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::size_t bytes = 0;
};
Kept& kept() {
    static Kept* all = new Kept;   // never destroyed: blocks may be given back while the program ends
    return *all;
}

}  // namespace

void* allocateLargeBuffer(std::size_t bytes) {
    if (bytes < kLargeFrom) {
        if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
        throw std::bad_alloc();
    }
    // Mapped with a large page's worth to spare, then cut to a range that starts on a large page.
    const std::size_t size = roundedUp(bytes);
    {
        Kept& k = kept();
        const std::lock_guard lock(k.mutex);
        for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it)
            if (it->second == size) {
                void* memory = it->first;
                k.bytes -= size;
                k.blocks.erase(it);
                return memory;
            }
    }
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
    const std::size_t size = roundedUp(bytes);
    {
        Kept& k = kept();
        const std::lock_guard lock(k.mutex);
        if (k.bytes + size <= kKeptAtMost) {
            k.blocks.emplace_back(memory, size);
            k.bytes += size;
            return;
        }
    }
    ::munmap(memory, size);
}

}  // namespace core
