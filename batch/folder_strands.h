#pragma once
// Work in strands: worker threads run the tasks given, those given under one key one at a time
// in the order given, those of different keys at once. A run writes each folder's presets in
// its own strand, so that the names a folder gives are decided in run order, as one thread
// would decide them, while other folders are written meanwhile. Destroying it drops the
// tasks not begun and waits for those begun. A task throws nothing: what it makes, or the
// exception it met, goes to whoever waits for it (a std::packaged_task).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace murik {

class FolderStrands {
public:
    explicit FolderStrands(std::size_t workers) {
        threads_.reserve(workers);
        for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
    }
    ~FolderStrands() {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            stopping_ = true;
        }
        given_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    FolderStrands(const FolderStrands&) = delete;
    FolderStrands& operator=(const FolderStrands&) = delete;

    // Runs `task` after every task given before under `key`.
    void give(const std::string& key, std::function<void()> task) {
        const std::lock_guard<std::mutex> hold(mutex_);
        std::unique_ptr<Strand>& strand = strands_[key];
        if (!strand) strand = std::make_unique<Strand>();
        strand->tasks.push_back(std::move(task));
        if (strand->queued) return;  // waiting for a worker, or running: it takes this one in turn
        strand->queued = true;
        runnable_.push_back(strand.get());
        given_.notify_one();
    }

private:
    struct Strand {
        std::deque<std::function<void()>> tasks;
        bool queued = false;  // in runnable_, or its task running: no other worker may take it
    };

    void work() {
        std::unique_lock<std::mutex> hold(mutex_);
        while (true) {
            given_.wait(hold, [this] { return stopping_ || !runnable_.empty(); });
            if (stopping_) return;
            Strand& strand = *runnable_.front();
            runnable_.pop_front();
            std::function<void()> task = std::move(strand.tasks.front());
            strand.tasks.pop_front();
            hold.unlock();
            task();
            hold.lock();
            if (strand.tasks.empty()) {
                strand.queued = false;
                continue;
            }
            runnable_.push_back(&strand);  // behind the others, so no folder starves them
            given_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable given_;  // a strand became runnable, or the workers are to stop
    std::unordered_map<std::string, std::unique_ptr<Strand>> strands_;
    std::deque<Strand*> runnable_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace murik
