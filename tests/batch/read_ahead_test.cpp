// The workers' results come back in the order the tasks were given, whichever finishes first,
// and a task's exception comes back where its result is taken.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "batch/read_ahead.h"

namespace murik {
namespace {

using namespace std::chrono_literals;

TEST(ReadAhead, ResultsComeInTheOrderGivenWhateverFinishesFirst) {
    ReadAhead<int> workers(4);
    // the first tasks take longest, so the later ones finish before them
    for (int i = 0; i < 8; ++i)
        workers.give([i] {
            std::this_thread::sleep_for((8 - i) * 5ms);
            return i;
        });
    for (int i = 0; i < 8; ++i) EXPECT_EQ(workers.take(), i);
}

TEST(ReadAhead, ATasksExceptionIsThrownWhereItsResultIsTakenAndTheOthersStillCome) {
    ReadAhead<int> workers(2);
    workers.give([] { return 1; });
    workers.give([]() -> int { throw std::runtime_error("unreadable"); });
    workers.give([] { return 3; });
    EXPECT_EQ(workers.take(), 1);
    EXPECT_THROW(
        {
            try {
                workers.take();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "unreadable");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(workers.take(), 3);
}

}  // namespace
}  // namespace murik
