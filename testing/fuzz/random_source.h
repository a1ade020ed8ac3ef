#pragma once
// The one source of chance of a fuzz run: a seeded generator, so that a seed always makes the
// same run. Only the generator's own output is used (no library distributions), which is the
// same on every platform.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

    // 0 <= result < n; n must be positive.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    bool percent(int chance) { return below(100) < static_cast<std::size_t>(chance); }
    template <class T>
    const T& oneOf(const std::vector<T>& items) { return items[below(items.size())]; }

private:
    std::mt19937_64 engine_;
};

}  // namespace fuzz
