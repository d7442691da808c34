// A link or a fifo named like an ended run's temporary is someone's, never ours to remove.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "batch/dead_temporaries.h"
#include "platform/temporary_names.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

TEST(DeadTemporaries, ALinkOrAFifoOfATemporarysNameIsNeverRemoved) {
    using test::writtenAgo;
    test::TempFolder folder;
    const std::chrono::seconds longAgo{30 * kEndedTemporarySeconds};
    const std::string target = folder.file("kept.fxp");
    test::writeFile(target, "x");
    writtenAgo(target, longAgo);
    const std::string link = platform::temporaryFileName(9, 7);
    const std::string fifo = platform::temporaryFileName(9, 8);
    std::filesystem::create_symlink(target, folder.path() / link);
    ASSERT_EQ(::mkfifo(folder.file(fifo).c_str(), 0600), 0);
    writtenAgo(folder.file(fifo), longAgo);
    EXPECT_EQ(removeDeadTemporaries(folder.file("")), 0u);
    EXPECT_EQ(folder.listing(), "kept.fxp " + link + " " + fifo);
}

}  // namespace
}  // namespace murik
