// A folder a preset goes into is checked for links below the top its source names, and that
// answer is kept for the run: two sources whose tops differ may reach one folder, where a link
// the user named as a top is allowed and the same link met on the way down is not.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/library_run.h"
#include "convert/default_image.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

class QuietListener final : public LibraryRunListener {
public:
    bool carryOn(std::size_t, std::size_t) override { return true; }
    void diagnostic(const std::string&, const Diagnostic&) override {}
    void fileDone(const SourceOutcome&, std::size_t, std::size_t) override {}
};

class PresetFolderLinks : public testing::TestWithParam<bool> {
protected:
    PresetFolderLinks() {
        std::filesystem::create_directory(out.path() / "real");
        std::filesystem::create_directory(out.path() / "presets");
        std::filesystem::create_directory_symlink(out.path() / "real", out.path() / "presets" / "sub");
        test::writeFile(patches.file("Named.repatch"), test::makePatch());
        test::writeFile(patches.file("Below.repatch"), test::makePatch());
    }

    test::TempFolder patches;
    test::TempFolder out;
    const ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
    QuietListener listener;
};

TEST_P(PresetFolderLinks, ALinkNamedAsATopIsTakenAndTheSameLinkOnTheWayIsRefusedInEitherOrder) {
    const std::string linked = out.file("presets/sub");
    // its presets go into the link itself, which the user named
    const LibrarySource named{patches.file("Named.repatch"), "", linked};
    // its presets go below the run's top, through the link
    const LibrarySource below{patches.file("Below.repatch"), "sub"};
    const bool namedFirst = GetParam();
    const std::vector<LibrarySource> sources = namedFirst ? std::vector{named, below} : std::vector{below, named};
    const std::vector<SourceOutcome> outcomes =
        runLibrary(sources, {out.file("presets")}, working, defaults, listener);
    ASSERT_EQ(outcomes.size(), 2u);
    const SourceOutcome& ofNamed = outcomes[namedFirst ? 0 : 1];
    const SourceOutcome& ofBelow = outcomes[namedFirst ? 1 : 0];
    EXPECT_TRUE(ofNamed.converted()) << (ofNamed.failure ? ofNamed.failure->text : "");
    ASSERT_TRUE(ofBelow.failure.has_value());
    EXPECT_EQ(ofBelow.failure->text, "cannot create the folder " + linked + ": " + linked + " is a link");
    EXPECT_TRUE(std::filesystem::exists(out.path() / "real" / "Named.fxp"));
    EXPECT_FALSE(std::filesystem::exists(out.path() / "real" / "Below.fxp"));
}

INSTANTIATE_TEST_SUITE_P(Orders, PresetFolderLinks, testing::Values(true, false),
                         [](const auto& order) { return order.param ? "NamedFirst" : "BelowFirst"; });

}  // namespace
}  // namespace murik
