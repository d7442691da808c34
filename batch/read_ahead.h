#pragma once
// Work done ahead of an ordered stage: worker threads run the tasks given, beginning them in
// the order given, and the stage takes their results in that same order, waiting for the one it
// needs. Whatever a task threw is thrown again where its result is taken. Destroying it drops
// the tasks not begun and waits for those begun, so nothing runs past a stop.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace murik {

template <typename Result>
class ReadAhead {
public:
    explicit ReadAhead(std::size_t workers) {
        threads_.reserve(workers);
        for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
    }
    ~ReadAhead() {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            stopping_ = true;
        }
        given_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next task, after every one given before.
    void give(std::function<Result()> task) {
        bool idle = false;
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            slots_.push_back(Slot{std::move(task)});
            idle = idle_ > 0;
        }
        // waking a busy worker's thread costs a system call and finds nothing to do
        if (idle) given_.notify_one();
    }

    // The result of the oldest task not taken, once it is done.
    Result take() {
        std::unique_lock<std::mutex> hold(mutex_);
        taking_ = true;
        done_.wait(hold, [this] { return slots_.front().finished; });
        taking_ = false;
        Slot slot = std::move(slots_.front());
        slots_.pop_front();
        --firstNotBegun_;
        hold.unlock();
        if (slot.error) std::rethrow_exception(slot.error);
        return std::move(*slot.result);
    }

private:
    struct Slot {
        std::function<Result()> task;
        std::optional<Result> result = std::nullopt;
        std::exception_ptr error = nullptr;
        bool finished = false;
    };

    void work() {
        std::unique_lock<std::mutex> hold(mutex_);
        while (true) {
            ++idle_;
            given_.wait(hold, [this] { return stopping_ || firstNotBegun_ < slots_.size(); });
            --idle_;
            if (stopping_) return;
            // a deque keeps its other elements where they are as the stage takes from its front
            Slot& slot = slots_[firstNotBegun_++];
            hold.unlock();
            std::optional<Result> result;
            std::exception_ptr error;
            try {
                result.emplace(slot.task());
            } catch (...) {
                error = std::current_exception();
            }
            hold.lock();
            slot.result = std::move(result);
            slot.error = error;
            slot.finished = true;
            if (taking_) done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable given_;  // a task was given, or the workers are to stop
    std::condition_variable done_;   // a task finished
    std::deque<Slot> slots_;         // given and not taken, in order
    std::size_t firstNotBegun_ = 0;  // within slots_
    std::size_t idle_ = 0;           // workers waiting for a task
    bool taking_ = false;            // the stage waits for the oldest task to finish
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace murik
