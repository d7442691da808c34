// The hint for --recursive only has to know that something lies below a folder: its search ends
// at the first folder where it finds anything, so that a drive's root is not walked whole. Linux
// tells, through inotify, which folders were opened.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "cli/source_plan.h"
#include "platform/files.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

namespace fs = std::filesystem;

// Whether `folder` is opened while this lives, by anyone.
class OpenWatch {
public:
    explicit OpenWatch(const fs::path& folder) : descriptor_(inotify_init1(IN_NONBLOCK)) {
        if (descriptor_ >= 0) inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN);
    }
    ~OpenWatch() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return descriptor_ >= 0; }
    bool opened() const {
        std::array<char, 4096> events{};
        return read(descriptor_, events.data(), events.size()) > 0;
    }

private:
    int descriptor_;
};

TEST(RecursiveHint, StopsAtTheFirstFolderBelowWithAPatch) {
    test::TempFolder scratch;
    for (const char* folder : {"Library/a", "Library/b/deeper"}) fs::create_directories(scratch.path() / folder);
    test::writeFile(platform::fromPath(scratch.path() / "Library/a/First.repatch"), test::makePatch());
    test::writeFile(platform::fromPath(scratch.path() / "Library/b/deeper/Later.repatch"), test::makePatch());
    const OpenWatch later(scratch.path() / "Library" / "b");
    ASSERT_TRUE(later.watching());

    Options options;
    options.paths = {platform::fromPath(scratch.path() / "Library")};
    const SourcePlan plan = planSources(options, {});

    EXPECT_EQ(plan.patchesBelowOnly, options.paths);
    EXPECT_FALSE(later.opened()) << "the hint looked further than the first folder with a patch";
}

}  // namespace
}  // namespace murik::cli
