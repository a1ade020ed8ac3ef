#include "core/stream_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

std::vector<std::uint8_t> pieceOf(std::uint64_t at) { return std::vector<std::uint8_t>(1000, static_cast<std::uint8_t>(at)); }

}  // namespace

// Pieces are worked through with what the file held there, one after another in the order
// handed.
TEST(StreamWorkerTest, WorksThroughEveryPieceInTheOrderHanded) {
    std::vector<std::uint64_t> worked;
    bool intact = true;
    core::StreamWorker worker([&](const std::vector<std::uint8_t>& held, std::uint64_t at, std::size_t size) {
        worked.push_back(at);
        intact = intact && size == 1000 && held == pieceOf(at + 100);
        return std::error_code();
    });
    for (std::uint64_t at = 0; at < 50; ++at) worker.hand(pieceOf(at + 100), at, 1000);
    EXPECT_FALSE(worker.finish());
    ASSERT_EQ(worked.size(), 50u);
    for (std::uint64_t at = 0; at < 50; ++at) EXPECT_EQ(worked[at], at);
    EXPECT_TRUE(intact);
}

// However few pieces are handed, and whether the thread has gone to sleep between them or not,
// finish() sees every one worked through.
TEST(StreamWorkerTest, FinishWorksThroughHoweverFewPiecesWait) {
    for (const bool pausing : {false, true}) {
        for (std::uint64_t count = 0; count <= 6; ++count) {
            std::atomic<std::uint64_t> worked = 0;
            core::StreamWorker worker([&](const std::vector<std::uint8_t>&, std::uint64_t, std::size_t) {
                ++worked;
                return std::error_code();
            });
            for (std::uint64_t at = 0; at < count; ++at) {
                if (pausing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                worker.hand({}, at, 1000);
            }
            EXPECT_FALSE(worker.finish());
            EXPECT_EQ(worked.load(), count) << count << " pieces" << (pausing ? ", handed apart" : "");
        }
    }
}

// The first failure is told by finish(); nothing handed after it is worked through, and handing
// more never waits on a worker that stopped.
TEST(StreamWorkerTest, AFailureStopsTheWorkAndIsTold) {
    std::vector<std::uint64_t> worked;
    core::StreamWorker worker([&](const std::vector<std::uint8_t>&, std::uint64_t at, std::size_t) {
        worked.push_back(at);
        return at == 5 ? std::make_error_code(std::errc::io_error) : std::error_code();
    });
    for (std::uint64_t at = 0; at < 40; ++at) worker.hand({}, at, 1000);
    EXPECT_EQ(worker.finish(), std::make_error_code(std::errc::io_error));
    ASSERT_FALSE(worked.empty());
    EXPECT_EQ(worked.back(), 5u);
}

// A worker dropped with pieces still waiting (a save given up part way) ends at once, after the
// piece it is on.
TEST(StreamWorkerTest, DroppedWithPiecesWaitingItEndsAfterThePieceItIsOn) {
    std::atomic<int> worked = 0;
    {
        core::StreamWorker worker([&](const std::vector<std::uint8_t>&, std::uint64_t, std::size_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ++worked;
            return std::error_code();
        });
        for (std::uint64_t at = 0; at < 4; ++at) worker.hand({}, at, 1000);
    }
    EXPECT_LT(worked.load(), 4);
}
