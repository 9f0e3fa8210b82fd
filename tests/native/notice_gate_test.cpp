/*
 * Checks that NoticeGate lets one notice through per burst: Open returns true once, then false
 * until Close is called. Eight threads each call Open 1000 times with no Close in between, and
 * exactly one call may succeed.
 */
#include "platform/NoticeGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tarnelo {
namespace {

TEST(NoticeGateTest, OneNoticeForABurstAndANewOneAfterItWasHandled) {
    NoticeGate gate;
    EXPECT_TRUE(gate.Open());
    EXPECT_FALSE(gate.Open());
    EXPECT_FALSE(gate.Open());
    gate.Close();
    EXPECT_TRUE(gate.Open()) << "a change after the window handled the notice";
}

TEST(NoticeGateTest, OnlyOneOfManyThreadsSendsTheNotice) {
    NoticeGate gate;
    std::atomic<int> sent{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // Each thread spins here so that all of them start calling Open together and really
            // race.
            while (!go) {
            }
            for (int n = 0; n < 1000; ++n) {
                sent += gate.Open() ? 1 : 0;
            }
        });
    }
    go = true;
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(sent, 1);
}

} // namespace
} // namespace tarnelo
