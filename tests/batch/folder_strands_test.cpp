// Tasks of one folder run one at a time in the order given, those of different folders at once,
// and destroying the strands drops the tasks not begun while it waits for those begun.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

#include "batch/folder_strands.h"

namespace murik {
namespace {

using namespace std::chrono_literals;

TEST(FolderStrands, TasksOfOneKeyRunOneAtATimeInTheOrderGiven) {
    FolderStrands strands(8);
    std::vector<int> ran;  // only ever one task of "a" touches it
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    for (int i = 0; i < 200; ++i)
        strands.give(i % 2 == 0 ? "a" : "b", [&, i] {
            if (i % 2 != 0) return;
            if (running.fetch_add(1) != 0) overlapped = true;
            std::this_thread::sleep_for(50us);
            ran.push_back(i);
            running.fetch_sub(1);
        });
    std::promise<void> last;  // begins once every task of "a" before it is done
    strands.give("a", [&] { last.set_value(); });
    last.get_future().wait();
    EXPECT_FALSE(overlapped);
    std::vector<int> expected;
    for (int i = 0; i < 200; i += 2) expected.push_back(i);
    EXPECT_EQ(ran, expected);
}

// Each task waits for the other key's task to begin: one at a time, neither would.
TEST(FolderStrands, TasksOfDifferentKeysRunAtOnce) {
    FolderStrands strands(2);
    std::mutex mutex;
    std::condition_variable changed;
    int begun = 0;
    int ended = 0;
    int metTheOther = 0;
    for (const char* key : {"a", "b"})
        strands.give(key, [&] {
            std::unique_lock<std::mutex> hold(mutex);
            ++begun;
            changed.notify_all();
            if (changed.wait_for(hold, 10s, [&] { return begun == 2; })) ++metTheOther;
            ++ended;
            changed.notify_all();
        });
    std::unique_lock<std::mutex> hold(mutex);
    changed.wait(hold, [&] { return ended == 2; });
    EXPECT_EQ(metTheOther, 2);
}

TEST(FolderStrands, DestroyingWaitsForTheTasksBegunAndDropsTheRest) {
    std::atomic<bool> first{false};
    std::atomic<bool> finished{false};
    std::atomic<int> later{0};
    {
        FolderStrands strands(1);
        // long enough that the strands are surely being destroyed before it ends, even on a
        // machine loaded by other tests
        strands.give("a", [&] {
            first = true;
            std::this_thread::sleep_for(500ms);
            finished = true;
        });
        for (int i = 0; i < 10; ++i) strands.give("a", [&] { ++later; });
        while (!first) std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(finished) << "destroyed before the task begun was done";
    EXPECT_EQ(later.load(), 0) << "tasks not begun ran after the strands were destroyed";
}

}  // namespace
}  // namespace murik
