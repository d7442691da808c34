// Whether standard error is a terminal a person watches, with descriptor 2 pointed at each kind
// of place a shell can send it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"

namespace murik::platform {
namespace {

// Points descriptor 2 at `target` (which it then owns) for its lifetime.
class StandardErrorTo {
public:
    explicit StandardErrorTo(int target) : saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(target, STDERR_FILENO);
        close(target);
    }
    ~StandardErrorTo() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StandardErrorTo(const StandardErrorTo&) = delete;
    StandardErrorTo& operator=(const StandardErrorTo&) = delete;

private:
    int saved_;
};

TEST(StandardError, IsNoConsoleWhenSentToTheNullDeviceAFileOrAPipe) {
    {
        const StandardErrorTo nullDevice(open("/dev/null", O_WRONLY | O_CLOEXEC));
        EXPECT_FALSE(standardErrorIsConsole()) << "2>/dev/null";
    }
    {
        char name[] = "/tmp/murik-stderr-XXXXXX";
        const int file = mkstemp(name);
        ASSERT_GE(file, 0);
        unlink(name);
        const StandardErrorTo redirected(file);
        EXPECT_FALSE(standardErrorIsConsole()) << "2>file";
    }
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    {
        const StandardErrorTo piped(ends[1]);
        EXPECT_FALSE(standardErrorIsConsole()) << "2>&1 | less";
    }
    close(ends[0]);
}

TEST(StandardError, IsAConsoleOnATerminal) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    {
        const StandardErrorTo terminal(open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC));
        EXPECT_TRUE(standardErrorIsConsole());
    }
    close(master);
}

}  // namespace
}  // namespace murik::platform
