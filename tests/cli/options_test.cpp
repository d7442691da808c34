/*
 * Feeds command lines to parseCommandLine and looks at which alternative of Parsed comes back:
 * Options to run with, a UsageError, or a Printed text for help and version. Each test first
 * asserts the alternative and only then reads it, because std::get throws on the wrong one.
 * Nothing is opened, so the paths need not exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cli/options.h"
#include "convert/path_normalisation.h"

namespace murik::cli {
namespace {

// Puts the program's name in front, as main receives it, so the tests list only what a user types.
// The vector is taken by value because it is changed here.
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
    // The expected folder goes through normalisedPath as well, which keeps the test free of the
    // platform's own separators.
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
    // "Pads/." loses its dot, "a//b.repatch" its doubled separator and "./c.repatch" its leading
    // "./", while the ".." of the output folder stays.
    EXPECT_EQ(options.paths, (std::vector<std::string>{"Pads", normalisedPath("a/b.repatch"), "c.repatch"}));
}

TEST(CommandLine, UsageErrorsCarryAMessageAndTheUsage) {
    // The four cases are no path at all, an unknown option, --out without a value and --out with
    // an empty one. The first is spelled out as a vector to give the list its element type.
    for (const auto& words :
         {std::vector<const char*>{}, {"--frobnicate", "a.repatch"}, {"--out"}, {"--out", "", "a.repatch"}}) {
        const Parsed parsed = parse(words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << words.size();
        const UsageError& error = std::get<UsageError>(parsed);
        EXPECT_FALSE(error.message.empty());
        // The message has to stay on one line; the usage, which lists the options, is held apart
        // from it.
        EXPECT_EQ(error.message.find('\n'), std::string::npos);
        EXPECT_NE(error.usage.find("--recursive"), std::string::npos);
    }
}

TEST(CommandLine, AnArgumentStartingWithADashThatIsNoOptionSaysHowToGiveSuchAFile) {
    const struct {
        std::vector<const char*> words;
        std::string message;
    } cases[] = {
        {{"-x.repatch"},
         "unknown option -x.repatch: a file whose name starts with '-' is given as ./-x.repatch or after --"},
        {{"a.repatch", "-x.repatch"},
         "unknown option -x.repatch: a file whose name starts with '-' is given as ./-x.repatch or after --"},
        {{"--frobnicate", "a.repatch"},
         "unknown option --frobnicate: a file whose name starts with '-' is given as ./--frobnicate or after --"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.words.back();
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
    }
    // A leading dash is accepted after "--", behind "./", and in the word after --out, where "-o"
    // is the folder's name and not an option.
    for (const auto& words : {std::vector<const char*>{"--", "-x.repatch"}, {"./-x.repatch"}, {"--out", "-o", "a"}}) {
        const Parsed parsed = parse(words);
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << words[1];
    }
    EXPECT_EQ(std::get<Options>(parse({"--", "-x.repatch"})).paths, std::vector<std::string>{"-x.repatch"});
}

TEST(CommandLine, HelpAndVersionAreAnsweredAtOnce) {
    const Parsed help = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<Printed>(help));
    EXPECT_NE(std::get<Printed>(help).text.find("PATH"), std::string::npos);

    // A request for help wins even after a path or a complete --out, and "/?" is not taken for a
    // path although it starts like one.
    for (const auto& words : {std::vector<const char*>{"/?"}, {"-?"}, {"a.repatch", "/?"}, {"--out", "x", "-?"}}) {
        const Parsed asked = parse(words);
        ASSERT_TRUE(std::holds_alternative<Printed>(asked)) << words.back();
        EXPECT_EQ(std::get<Printed>(asked).text, std::get<Printed>(help).text);
    }

    const Parsed version = parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<Printed>(version));
    // The literals are joined by the compiler, so MURIK_VERSION has to be defined as a quoted
    // string.
    EXPECT_EQ(std::get<Printed>(version).text, "murik-convert " MURIK_VERSION "\n");
}

}  // namespace
}  // namespace murik::cli
