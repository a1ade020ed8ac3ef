// The walk over the bytes that differ between a file's old and new content, on which every save's
// journal rests: it must find exactly the stretches a byte-by-byte comparison finds, joined where
// fewer than the gap's equal bytes lie between them, wherever they fall against its 64-byte steps.
#include "core/staged_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace core {
namespace {

using Stretches = std::vector<std::pair<std::size_t, std::size_t>>;

// One byte at a time, as the walk is defined.
Stretches byteByByte(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t gap) {
    Stretches found;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (!found.empty() && i - found.back().second < gap)
            found.back().second = i + 1;
        else
            found.emplace_back(i, i + 1);
    }
    return found;
}

// The walk both ways: handing each stretch as it is found, and writing them all out at once.
void expectWalksFind(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t gap) {
    const Stretches expected = byteByByte(a, b, gap);
    Stretches handed;
    forEachDifference(a.data(), b.data(), a.size(), [&](std::size_t from, std::size_t to) { handed.emplace_back(from, to); },
                      gap);
    EXPECT_EQ(handed, expected) << "handed";
    Stretches written(mostDifferingStretches(a.size(), gap));
    written.resize(differingStretches(a.data(), b.data(), a.size(), written.data(), gap));
    EXPECT_EQ(written, expected) << "written";
}

TEST(DifferenceWalkTest, FindsTheStretchesAByteByByteComparisonFinds) {
    struct Case {
        const char* what;
        std::size_t size;
        std::vector<std::size_t> changed;   // the bytes of the new content that differ
    };
    const Case cases[] = {
        {"nothing differs", 200, {}},
        {"the first and the last byte", 200, {0, 199}},
        {"both sides of a 64-byte step", 200, {63, 64}},
        {"the last byte of a step, then the first of the next after a gap", 200, {63, 66, 67}},
        {"a stretch across two steps", 200, {60, 61, 62, 63, 64, 65, 66, 67, 68}},
        {"every byte of a step", 130, [] {
             std::vector<std::size_t> all;
             for (std::size_t i = 64; i < 128; ++i) all.push_back(i);
             return all;
         }()},
        {"only the tail past the last whole step", 150, {140, 149}},
        {"shorter than one step", 40, {0, 3, 39}},
        {"gaps of one to four equal bytes", 100, {10, 12, 15, 19, 24}},
        {"every other byte, the most stretches there can be", 131, [] {
             std::vector<std::size_t> every;
             for (std::size_t i = 0; i < 131; i += 2) every.push_back(i);
             return every;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> a(c.size), b(c.size);
        for (std::size_t i = 0; i < c.size; ++i) a[i] = b[i] = static_cast<std::uint8_t>(i * 7);
        for (const std::size_t i : c.changed) b[i] ^= 0x80;   // a byte differing in its top bit only
        for (const std::size_t gap : {std::size_t{1}, kMergeGap, std::size_t{8}}) {
            SCOPED_TRACE(gap);
            expectWalksFind(a, b, gap);
        }
    }
}

// Random contents, and a content compared with itself moved on by a record, as when a deletion
// moves every later record of a file.
TEST(DifferenceWalkTest, AgreesWithAByteByByteComparisonOverRandomAndMovedContents) {
    std::mt19937 random(20261217);
    for (int round = 0; round < 200; ++round) {
        const std::size_t size = random() % 3000;
        std::vector<std::uint8_t> a(size), b(size);
        // Few distinct values, so that equal bytes fall among the differing ones.
        for (std::size_t i = 0; i < size; ++i) a[i] = static_cast<std::uint8_t>(random() % 3);
        if (round % 2 == 0) {
            for (std::size_t i = 0; i < size; ++i) b[i] = random() % 4 == 0 ? static_cast<std::uint8_t>(random() % 3) : a[i];
        } else {
            const std::size_t record = 1 + random() % 300;
            for (std::size_t i = 0; i < size; ++i) b[i] = i + record < size ? a[i + record] : 0;
        }
        SCOPED_TRACE(round);
        expectWalksFind(a, b, kMergeGap);
    }
}

}  // namespace
}  // namespace core
