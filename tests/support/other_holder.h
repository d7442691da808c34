#pragma once
// Another holder of a folder's lock (platform/folder_lock.h), on a thread of its own, as another
// run would be: one that does not get the lock in a time no free lock needs is left waiting until
// the holder lets go, and counts as not getting it.

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "platform/folder_lock.h"

namespace murik::test {

class OtherHolder {
public:
    bool gets(const std::string& lockPath) {
        waiting_.push_back(std::async(std::launch::async, [lockPath] {
            platform::FolderLock lock(lockPath);
            return lock.hold();
        }));
        std::future<bool>& got = waiting_.back();
        return got.wait_for(std::chrono::seconds(30)) == std::future_status::ready && got.get();
    }

private:
    std::vector<std::future<bool>> waiting_;  // destroyed after the holder it waits for lets go
};

}  // namespace murik::test
