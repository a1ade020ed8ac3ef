#pragma once
// For the layout tests: a record must hold exactly the given runs of bytes at their offsets and
// zero everywhere else, so a field at a wrong offset or of a wrong width cannot go unnoticed.
#include "core/record_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace core {

struct GoldenRun {
    std::size_t offset;
    std::string_view bytes;  // write with the sv suffix where it holds zero bytes
};

template <std::size_t N>
::testing::AssertionResult holdsExactly(const FixedRecord<N>& record, std::initializer_list<GoldenRun> runs) {
    std::array<std::uint8_t, N> expected{};
    for (const GoldenRun& run : runs) {
        if (run.offset + run.bytes.size() > N)
            return ::testing::AssertionFailure() << "the run at " << run.offset << " passes the end of the record";
        std::copy(run.bytes.begin(), run.bytes.end(), expected.begin() + run.offset);
    }
    std::string mismatches;
    for (std::size_t i = 0; i < N; ++i) {
        if (record.bytes[i] == expected[i]) continue;
        char line[64];
        std::snprintf(line, sizeof line, "\n  offset %zu: holds %02X, expected %02X", i, record.bytes[i], expected[i]);
        mismatches += line;
    }
    if (mismatches.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "record differs:" << mismatches;
}

}  // namespace core
