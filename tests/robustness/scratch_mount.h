#pragma once
// A small tmpfs of its own on a folder, for one test: a disk that really fills up or turns
// read-only. Mounting needs CAP_SYS_ADMIN; where it is refused, error() says why. The mount
// lives in a mount namespace private to this test program where the system allows one, so
// that not even a crash leaves it behind.

#include <cstddef>
#include <filesystem>
#include <string>

namespace murik::robustness {

class ScratchMount {
public:
    ScratchMount(const std::filesystem::path& at, std::size_t bytes);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void makeReadOnly();
    void makeWritable();
    // Fills the disk with a file of its own until exactly `bytes` remain free (a multiple of the
    // page size); false when that could not be arranged.
    bool fillLeaving(std::size_t bytes);
    void removeFiller();
    std::size_t bytesFree() const;

private:
    void remount(unsigned long flags);

    std::filesystem::path at_;
    std::filesystem::path filler_;
    std::string options_;
    std::string error_;
};

}  // namespace murik::robustness
