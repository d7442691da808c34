#include <gtest/gtest.h>

#include <vector>

#include "cli/options.h"
#include "convert/path_normalisation.h"

namespace murik::cli {
namespace {

Parsed parse(std::vector<const char*> words) {
    words.insert(words.begin(), "murik-convert");
    return parseCommandLine(static_cast<int>(words.size()), words.data());
}

TEST(CommandLine, DefaultsWriteIntoTheCurrentFolder) {
    const Parsed parsed = parse({"a.repatch"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& options = std::get<Options>(parsed);
    EXPECT_EQ(options.paths, std::vector<std::string>{"a.repatch"});
    EXPECT_EQ(options.outputFolder, ".");
    EXPECT_FALSE(options.outputFolderGiven || options.check || options.json || options.quiet || options.recursive);
}

TEST(CommandLine, EveryOptionIsTaken) {
    const Parsed parsed = parse({"--out", "C:\\Presets\\", "--check", "--json", "--quiet", "--recursive", "a", "b"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& options = std::get<Options>(parsed);
    EXPECT_EQ(options.outputFolder, normalisedPath("C:\\Presets\\"));
    EXPECT_EQ(options.paths, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(options.outputFolderGiven && options.check && options.json && options.quiet && options.recursive);
}

// What the program uses, prints and stores in presets is what the paths name.
TEST(CommandLine, PathsAndTheOutputFolderAreTakenInTheirNormalForm) {
    const Parsed parsed = parse({"--out", "../o2/./", "Pads/.", "a//b.repatch", "./c.repatch"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& options = std::get<Options>(parsed);
    EXPECT_EQ(options.outputFolder, normalisedPath("../o2"));
    EXPECT_EQ(options.paths, (std::vector<std::string>{"Pads", normalisedPath("a/b.repatch"), "c.repatch"}));
}

TEST(CommandLine, UsageErrorsCarryAMessageAndTheUsage) {
    for (const auto& words :
         {std::vector<const char*>{}, {"--frobnicate", "a.repatch"}, {"--out"}, {"--out", "", "a.repatch"}}) {
        const Parsed parsed = parse(words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << words.size();
        const UsageError& error = std::get<UsageError>(parsed);
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(error.message.find('\n'), std::string::npos);
        EXPECT_NE(error.usage.find("--recursive"), std::string::npos);
    }
}

TEST(CommandLine, HelpAndVersionAreAnsweredAtOnce) {
    const Parsed help = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<Printed>(help));
    EXPECT_NE(std::get<Printed>(help).text.find("PATH"), std::string::npos);

    for (const auto& words : {std::vector<const char*>{"/?"}, {"-?"}, {"a.repatch", "/?"}, {"--out", "x", "-?"}}) {
        const Parsed asked = parse(words);
        ASSERT_TRUE(std::holds_alternative<Printed>(asked)) << words.back();
        EXPECT_EQ(std::get<Printed>(asked).text, std::get<Printed>(help).text);
    }

    const Parsed version = parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<Printed>(version));
    EXPECT_EQ(std::get<Printed>(version).text, "murik-convert " MURIK_VERSION "\n");
}

}  // namespace
}  // namespace murik::cli
