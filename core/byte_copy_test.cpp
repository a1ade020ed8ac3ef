#include "core/byte_copy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

// Every size a change can take, at every alignment of source and target: each byte copied lands
// where it should, and nothing either side of the copy is touched.
TEST(ByteCopyTest, CopiesEverySizeExactlyAndNothingAround) {
    std::array<std::uint8_t, 96> source{};
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 7 + 1);
    for (std::size_t size = 0; size <= 40; ++size)
        for (std::size_t from = 0; from < 8; ++from)
            for (std::size_t to = 0; to < 8; ++to) {
                std::array<std::uint8_t, 64> target;
                target.fill(0xEE);
                core::copyBytes(target.data() + to, source.data() + from, size);
                for (std::size_t i = 0; i < target.size(); ++i) {
                    const bool inside = i >= to && i < to + size;
                    ASSERT_EQ(target[i], inside ? source[from + i - to] : 0xEE)
                        << "size " << size << ", from " << from << ", to " << to << ", byte " << i;
                }
            }
}
