/*
 * Checks how the words of a command line become one of three results: options to run with, a usage
 * error, or text to print at once, such as the help. Each test passes its words through parse,
 * asserts which of the three came back and then looks inside it. Messages are mostly compared in
 * full, because they tell the user what to type instead. Nothing is opened or converted, so the
 * paths need not exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cli/options.h"
#include "convert/path_normalisation.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

// Puts a program name first, since the parser takes the words as main gets them. No null pointer
// follows the last word, so the parser has to go by the count.
Parsed parse(std::vector<const char*> words) {
    words.insert(words.begin(), "murik-convert");
    return parseCommandLine(static_cast<int>(words.size()), words.data());
}

TEST(CommandLine, DefaultsWriteIntoTheCurrentFolder) {
    const Parsed parsed = parse({"a.repatch"});
    // Checked before std::get, which would throw on another result; the assertion ends the test
    // with a plainer failure.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& options = std::get<Options>(parsed);
    EXPECT_EQ(options.paths, std::vector<std::string>{"a.repatch"});
    EXPECT_EQ(options.outputFolder, ".");
    // outputFolderGiven tells a folder that was asked for from the default ".", which the folder's
    // text alone cannot do.
    EXPECT_FALSE(options.outputFolderGiven || options.check || options.json || options.quiet || options.recursive);
}

TEST(CommandLine, EveryOptionIsTaken) {
    const Parsed parsed = parse({"--out", "C:\\Presets\\", "--check", "--json", "--quiet", "--recursive", "a", "b"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& options = std::get<Options>(parsed);
    // The expected folder is left to normalisedPath, so the test does not itself fix what the
    // normal form of this path is.
    EXPECT_EQ(options.outputFolder, normalisedPath("C:\\Presets\\"));
    EXPECT_EQ(options.paths, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(options.outputFolderGiven && options.check && options.json && options.quiet && options.recursive);
}

TEST(CommandLine, JobsAreAWholeNumberFromOneToTheMostAndDefaultToTheMachinesCoresUpToEight) {
    EXPECT_EQ(std::get<Options>(parse({"a"})).jobs, defaultJobs());
    EXPECT_GE(defaultJobs(), 1u);
    EXPECT_LE(defaultJobs(), 8u);
    // The four ways of writing the number: as the next word after the long or the short name,
    // after an equals sign, or joined to the short name. 64 is taken although the default stops at
    // 8.
    const struct {
        std::vector<const char*> words;
        std::size_t jobs;
    } taken[] = {{{"--jobs", "1", "a"}, 1}, {{"-j", "8", "a"}, 8}, {{"--jobs=64", "a"}, 64}, {{"-j3", "a"}, 3}};
    for (const auto& row : taken) {
        const Parsed parsed = parse(row.words);
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << row.words[0];
        EXPECT_EQ(std::get<Options>(parsed).jobs, row.jobs) << row.words[0];
    }
    // The message names --jobs even where -j was typed, and ends with the value as given.
    const std::string rule = "--jobs: the number of jobs is a whole number from 1 to 64, not ";
    const struct {
        std::vector<const char*> words;
        std::string message;
    } refused[] = {{{"--jobs", "0", "a"}, rule + "0"},       {{"-j", "65", "a"}, rule + "65"},
                   {{"--jobs", "x", "a"}, rule + "x"},       {{"--jobs", "-1", "a"}, rule + "-1"},
                   {{"--jobs=2.5", "a"}, rule + "2.5"},      {{"--jobs", " 2", "a"}, rule + " 2"},
                   {{"-j", "99999999999999999999", "a"}, rule + "99999999999999999999"},
                   {{"--jbos", "2", "a"}, "unknown option --jbos; did you mean --jobs?"},
                   {{"-J", "2", "a"}, "unknown option -J; did you mean -j?"}};
    for (const auto& row : refused) {
        const Parsed parsed = parse(row.words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << row.message;
        EXPECT_EQ(std::get<UsageError>(parsed).message, row.message);
        EXPECT_NE(std::get<UsageError>(parsed).usage.find("-j,--jobs N"), std::string::npos);
    }
}

// What the program uses, prints and stores in presets is what the paths name.
TEST(CommandLine, PathsAndTheOutputFolderAreTakenInTheirNormalForm) {
    // A "." step, a doubled separator and a separator at the end are dropped, while the leading
    // ".." stays, since what it names depends on the current folder.
    const Parsed parsed = parse({"--out", "../o2/./", "Pads/.", "a//b.repatch", "./c.repatch"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& options = std::get<Options>(parsed);
    EXPECT_EQ(options.outputFolder, normalisedPath("../o2"));
    EXPECT_EQ(options.paths, (std::vector<std::string>{"Pads", normalisedPath("a/b.repatch"), "c.repatch"}));
}

TEST(CommandLine, UsageErrorsCarryAMessageAndTheUsage) {
    // Four mistakes: no words at all, an unknown option, --out without a folder, and --out with an
    // empty one. The first element names its type because the type of the list is deduced from it.
    for (const auto& words :
         {std::vector<const char*>{}, {"--frobnicate", "a.repatch"}, {"--out"}, {"--out", "", "a.repatch"}}) {
        const Parsed parsed = parse(words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << words.size();
        const UsageError& error = std::get<UsageError>(parsed);
        EXPECT_FALSE(error.message.empty());
        // The message has to stay on one line; the usage, which is longer, is carried apart from
        // it.
        EXPECT_EQ(error.message.find('\n'), std::string::npos);
        EXPECT_NE(error.usage.find("--recursive"), std::string::npos);
    }
}

// A mistyped option is named with the one it most likely meant; anything else that starts with
// '-' and is no option is most likely a file, and the message says how to give one.
TEST(CommandLine, AnArgumentStartingWithADashThatIsNoOptionSaysWhatWasMeant) {
    // The advice uses the separator of the platform, so the expected text is built from it too.
    const std::string dotted = std::string(".") + platform::pathSeparator();
    const struct {
        std::vector<const char*> words;
        std::string message;
    } cases[] = {
        {{"-x.repatch"},
         "unknown option -x.repatch: a file whose name starts with '-' is given as " + dotted + "-x.repatch or after --"},
        {{"a.repatch", "-x.repatch"},
         "unknown option -x.repatch: a file whose name starts with '-' is given as " + dotted + "-x.repatch or after --"},
        {{"--frobnicate", "a.repatch"},
         "unknown option --frobnicate: a file whose name starts with '-' is given as " + dotted + "--frobnicate or after --"},
        {{"--recurse", "a"}, "unknown option --recurse; did you mean --recursive?"},
        {{"--jsno", "a"}, "unknown option --jsno; did you mean --json?"},
        {{"--no-reprot", "a"}, "unknown option --no-reprot; did you mean --no-report?"},
        {{"--otu=x", "a"}, "unknown option --otu=x; did you mean --out?"},
        {{"-R", "a"}, "unknown option -R; did you mean -r?"},
        {{"--quite"}, "unknown option --quite; did you mean --quiet?"},
        {{"--x", "a"}, "unknown option --x: a file whose name starts with '-' is given as " + dotted + "--x or after --"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.words.front();
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
    }
    // The three ways round the refusal: after --, with a folder in front, and joined to --out by
    // an equals sign.
    for (const auto& words : {std::vector<const char*>{"--", "-x.repatch"}, {"./-x.repatch"}, {"--out=-o", "a"}}) {
        const Parsed parsed = parse(words);
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << words[1];
    }
    EXPECT_EQ(std::get<Options>(parse({"--", "-x.repatch"})).paths, std::vector<std::string>{"-x.repatch"});
    EXPECT_EQ(std::get<Options>(parse({"--out=--check", "a"})).outputFolder, "--check");
}

// "--out --check" forgot the folder: the option is never made a folder of that name.
TEST(CommandLine, AnOptionAfterOutIsNoFolder) {
    // -x is no option of the program, yet it is refused like -q, so the leading dash is what
    // decides. The advice is given with --out= even where -o was typed.
    const struct {
        std::vector<const char*> words;
        std::string message;
    } cases[] = {
        {{"--out", "--check", "a"},
         "--out --check: --check looks like an option, not a folder; a folder of that name is given as --out=--check"},
        {{"-o", "-q", "a"}, "-o -q: -q looks like an option, not a folder; a folder of that name is given as --out=-q"},
        {{"a", "--out", "-x"}, "--out -x: -x looks like an option, not a folder; a folder of that name is given as --out=-x"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.message;
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
    }
    const Parsed afterDashes = parse({"--", "--out", "-x"});
    ASSERT_TRUE(std::holds_alternative<Options>(afterDashes)) << "after -- every word is a PATH";
}

// An unset variable gives an empty PATH, which is kept empty so that it is refused, never read as ".".
TEST(CommandLine, AnEmptyPathStaysEmpty) {
    // An empty PATH gets through parsing, unlike an empty folder after --out, which is a usage
    // error here; refusing it is left to a later step.
    const Parsed parsed = parse({"--out", "out", ""});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    EXPECT_EQ(std::get<Options>(parsed).paths, std::vector<std::string>{""});
}

TEST(CommandLine, HelpAndVersionAreAnsweredAtOnce) {
    const Parsed help = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<Printed>(help));
    EXPECT_NE(std::get<Printed>(help).text.find("PATH"), std::string::npos);

    // The short forms of asking for help work in any place, also after a path or other options,
    // and give the same text as --help.
    for (const auto& words : {std::vector<const char*>{"/?"}, {"-?"}, {"a.repatch", "/?"}, {"--out", "x", "-?"}}) {
        const Parsed asked = parse(words);
        ASSERT_TRUE(std::holds_alternative<Printed>(asked)) << words.back();
        EXPECT_EQ(std::get<Printed>(asked).text, std::get<Printed>(help).text);
    }

    const Parsed version = parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<Printed>(version));
    // The three pieces are joined while compiling, which works only as long as MURIK_VERSION is
    // defined as a string literal.
    EXPECT_EQ(std::get<Printed>(version).text, "murik-convert " MURIK_VERSION "\n");
}

}  // namespace
}  // namespace murik::cli
