/*
 * Runs whole conversions on real files and checks the returned result together with what is left
 * on disk. A test writes a source with writeSource and passes its path to convert, which fills in
 * a job and hands it to convertPatch with the fixture's working image and sink. The folder listing
 * afterwards shows whether a preset appeared and whether a temporary file stayed behind. Image and
 * sink are kept between conversions within one test, while GoogleTest builds a new fixture for the
 * next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "conversion_harness.h"
#include "convert/conversion.h"
#include "convert/preset_writer.h"
#include "platform/files.h"
#include "recording_sink.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

using test::readFile;
using test::writeFile;

// One source file in a folder of its own, converted into that folder unless told otherwise.
class ConversionFiles : public testing::Test {
protected:
    std::string writeSource(const std::string& text, const std::string& name = "Bass.repatch") {
        const std::string path = folder.file(name);
        writeFile(path, text);
        return path;
    }

    // The preset's name does not follow the source's: lf.repatch and crlf.repatch both end up as
    // Bass.fxp unless another name is passed.
    ConversionResult convert(const std::string& source, const std::string& exportFolder, bool writePreset = true,
                             const std::string& presetName = "Bass") {
        ConversionJob job;
        job.sourcePath = source;
        job.exportFolder = exportFolder;
        job.presetName = presetName;
        job.writePreset = writePreset;
        return convertPatch(working, test::sentinelDefaults(), job, sink);
    }

    // Exports beside the source, so a single listing shows the source and everything the
    // conversion wrote.
    ConversionResult convert(const std::string& source) { return convert(source, folder.path().string()); }

    std::string expectedPreset() const { return folder.path().string() + platform::pathSeparator() + "Bass.fxp"; }

    test::TempFolder folder;
    // Indexed by parameter, not by the patch's field number: field 493 lands in 563, field 232 in
    // 1 and field 1 in 11.
    ParameterImage working{};
    test::RecordingSink sink;
};

std::string asText(const PresetBytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST_F(ConversionFiles, WritesThePresetBytesOfTheWorkingImage) {
    const ConversionResult result = convert(writeSource(test::makePatch({{493, "0.5"}})));
    ASSERT_TRUE(result.converted()) << result.failure->text;
    EXPECT_EQ(result.presetPath, expectedPreset());
    EXPECT_EQ(folder.listing(), "Bass.fxp Bass.repatch");
    EXPECT_EQ(working[563], 0.5f);
    // The expected bytes are encoded from the image the conversion left behind. This proves that
    // the file holds that image completely; it says nothing about whether the encoding is correct.
    EXPECT_EQ(readFile(expectedPreset()), asText(encodePreset(working, "Bass")));
}

TEST_F(ConversionFiles, MissingSourceFailsAtTheFirstIntegerWithNoFieldOrLineAndWritesNothing) {
    const ConversionResult result = convert(folder.file("missing.repatch"));
    ASSERT_FALSE(result.converted());
    EXPECT_EQ(result.failure->text, "invalid stoi argument");
    // Zero stands for no place in the source; real fields and lines count from 1.
    EXPECT_EQ(result.failure->field, 0);
    EXPECT_EQ(result.failure->line, 0);
    EXPECT_EQ(folder.listing(), "");
}

TEST_F(ConversionFiles, FileCutShortFailsAtTheFirstParseAfterItsEnd) {
    // Ends after the value line of field 184, a switch; field 185 is a float.
    const ConversionResult result = convert(writeSource(test::firstLines(test::makePatch(), 7 + 3 * 183 + 2)));
    ASSERT_FALSE(result.converted());
    EXPECT_EQ(result.failure->text, "invalid stof argument");
    EXPECT_EQ(result.failure->field, 185);
    EXPECT_EQ(result.failure->line, 561);
    EXPECT_EQ(folder.listing(), "Bass.repatch");
}

TEST_F(ConversionFiles, LastValueLineWithoutLineEndStillCounts) {
    std::string patch = test::makePatch({{493, "0.5"}});
    // Cuts the text right after the last value, so the final line ends with the file and not with
    // a line feed.
    patch.resize(patch.size() - std::string("\n\t}\n").size());
    ASSERT_TRUE(convert(writeSource(patch)).converted());
    EXPECT_EQ(working[563], 0.5f);
}

TEST_F(ConversionFiles, MalformedLastFieldLeavesNoPreset) {
    const ConversionResult result = convert(writeSource(test::makePatch({{493, "x"}})));
    ASSERT_FALSE(result.converted());
    EXPECT_EQ(result.failure->text, "invalid stof argument");
    EXPECT_EQ(result.failure->field, 493);
    EXPECT_EQ(result.failure->line, 1485);
    // All the other fields were read before this one failed, so no preset file may be created
    // until the whole source has been parsed.
    EXPECT_EQ(folder.listing(), "Bass.repatch");
}

TEST_F(ConversionFiles, CarriageReturnLineEndsGiveTheSameBytes) {
    const std::map<int, std::string> fields = {{1, "false"}, {36, "97"}, {232, "0.25"}, {493, "0.5"}};
    ASSERT_TRUE(convert(writeSource(test::makePatch(fields, "\n"), "lf.repatch")).converted());
    // Must be read now, because the second conversion replaces the same Bass.fxp.
    const std::string lf = readFile(expectedPreset());
    ASSERT_TRUE(convert(writeSource(test::makePatch(fields, "\r\n"), "crlf.repatch")).converted());
    EXPECT_EQ(readFile(expectedPreset()), lf);
    EXPECT_EQ(working[1], 0.25f);   // field 232
    EXPECT_EQ(working[11], 0.0f);   // field 1 read "false" before its CR
    // The sink is not emptied between conversions, so the count covers both.
    EXPECT_EQ(sink.seen.size(), 2u);  // field 36 in each
}

TEST_F(ConversionFiles, EndOfFileByteDoesNotEndTheSource) {
    std::string patch = test::makePatch({{2, "true\x1A"}, {493, "0.5\x1A"}});
    // A Windows text-mode stream takes 0x1A for the end of the file, so a source not opened as
    // binary would end within its first line there.
    patch.insert(patch.begin() + 3, '\x1A');  // inside the first header line
    ASSERT_TRUE(convert(writeSource(patch)).converted());
    EXPECT_EQ(working[563], 0.5f);
}

TEST_F(ConversionFiles, SourceOpenForWritingElsewhereStillConverts) {
    const std::string source = writeSource(test::makePatch());
    // Append mode matters: opening for plain output would empty the source before it is converted.
    std::ofstream other(source, std::ios::binary | std::ios::app);
    ASSERT_TRUE(other.is_open());
    EXPECT_TRUE(convert(source).converted());
}

TEST_F(ConversionFiles, MissingExportFolderIsReportedAndLeavesNothing) {
    const ConversionResult result = convert(writeSource(test::makePatch()), folder.file("nowhere"));
    ASSERT_FALSE(result.converted());
    // A search from the back limited to position 0 asks whether the text starts with this prefix.
    // The reason after it comes from the system and varies, so the next check merely requires that
    // there is one.
    EXPECT_EQ(result.failure->text.rfind("could not write Bass.fxp: ", 0), 0u) << result.failure->text;
    EXPECT_GT(result.failure->text.size(), std::string("could not write Bass.fxp: ").size());
    EXPECT_EQ(result.failure->field, 0);
    EXPECT_EQ(result.failure->line, 0);
    EXPECT_EQ(folder.listing(), "Bass.repatch");
}

TEST_F(ConversionFiles, ExportFolderThatIsAFileIsReported) {
    const std::string source = writeSource(test::makePatch());
    // The source doubles as the export folder, so the preset would have to lie below a regular
    // file, which no file system allows.
    const ConversionResult result = convert(source, source);
    ASSERT_FALSE(result.converted());
    EXPECT_EQ(result.failure->text.rfind("could not write Bass.fxp: ", 0), 0u) << result.failure->text;
    EXPECT_EQ(readFile(source), test::makePatch());
}

// A file of the user's at the name a temporary file once had is no concern of the writer's.
TEST_F(ConversionFiles, TheUsersFilesBesideThePresetAreNeverTouched) {
    writeFile(expectedPreset(), "old preset");
    // A folder in this place would make a writer fail that used the preset's name plus .tmp for
    // its own temporary file.
    std::filesystem::create_directory(expectedPreset() + ".tmp");
    writeFile(folder.file("Bass.tmp"), "the user's");
    ASSERT_TRUE(convert(writeSource(test::makePatch())).converted());
    EXPECT_EQ(readFile(expectedPreset()), asText(encodePreset(working, "Bass")));
    EXPECT_TRUE(std::filesystem::is_directory(expectedPreset() + ".tmp"));
    EXPECT_EQ(readFile(folder.file("Bass.tmp")), "the user's");
    EXPECT_EQ(folder.listing(), "Bass.fxp Bass.fxp.tmp Bass.repatch Bass.tmp");
}

// Permission bits do not bind an administrator, so the writer looks at them itself: without a
// single write bit the preset stays, whoever runs the program.
struct ModeCase {
    const char* name;
    std::filesystem::perms mode;
    // Whether the old preset must survive the conversion.
    bool kept;
};

class ReadOnlyPreset : public ConversionFiles, public testing::WithParamInterface<ModeCase> {
protected:
    // Gives the owner full rights again so that the temporary folder can be cleared, since Windows
    // does not delete a read-only file. GoogleTest calls it even after a failed ASSERT.
    void TearDown() override { std::filesystem::permissions(expectedPreset(), std::filesystem::perms::owner_all); }
};

TEST_P(ReadOnlyPreset, IsKeptAndReportedOnlyWithoutAnyWriteBit) {
    writeFile(expectedPreset(), "old preset");
    // Comes after the old preset is written, as most of these modes would refuse that write.
    std::filesystem::permissions(expectedPreset(), GetParam().mode);
    const ConversionResult result = convert(writeSource(test::makePatch()));
    // Holds for both outcomes: neither a refused nor a completed replacement may leave a temporary
    // file.
    EXPECT_EQ(folder.listing(), "Bass.fxp Bass.repatch");
    if (GetParam().kept) {
        ASSERT_FALSE(result.converted());
        EXPECT_EQ(result.failure->text, "could not write Bass.fxp: the preset is read-only");
        EXPECT_EQ(readFile(expectedPreset()), "old preset");
    } else {
        EXPECT_TRUE(result.converted());
        EXPECT_EQ(readFile(expectedPreset()), asText(encodePreset(working, "Bass")));
    }
}

using std::filesystem::perms;
// The separator is a char on POSIX and a wchar_t on Windows; comparing it with a wide literal
// compiles on both, and is true for the backslash alone.
constexpr bool kOnWindows = std::filesystem::path::preferred_separator == L'\\';
INSTANTIATE_TEST_SUITE_P(
    Modes, ReadOnlyPreset,
    testing::Values(ModeCase{"ReadableByAll", perms::owner_read | perms::group_read | perms::others_read, true},
                    ModeCase{"NoPermissionAtAll", perms::none, true},
                    ModeCase{"ReadAndExecute", perms::owner_read | perms::owner_exec | perms::others_exec, true},
                    ModeCase{"OwnerMayWrite", perms::owner_read | perms::owner_write, false},
                    // Windows has the one read-only attribute, which follows the owner's write bit
                    ModeCase{"OnlyOthersMayWrite", perms::owner_read | perms::others_write, kOnWindows}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ConversionFiles, FailedReplaceRemovesTheTemporaryFile) {
    std::filesystem::create_directory(expectedPreset());
    // With a file inside, the folder cannot be replaced by a file, so the conversion has to fail
    // when the preset is put in its place.
    writeFile(expectedPreset() + platform::pathSeparator() + "kept", "kept");
    const ConversionResult result = convert(writeSource(test::makePatch()));
    ASSERT_FALSE(result.converted());
    EXPECT_EQ(result.failure->text.rfind("could not write Bass.fxp: ", 0), 0u) << result.failure->text;
    EXPECT_EQ(folder.listing(), "Bass.fxp Bass.repatch");
    EXPECT_EQ(readFile(expectedPreset() + platform::pathSeparator() + "kept"), "kept");
}

TEST_F(ConversionFiles, ExistingPresetIsReplaced) {
    writeFile(expectedPreset(), "old preset");
    ASSERT_TRUE(convert(writeSource(test::makePatch())).converted());
    EXPECT_EQ(readFile(expectedPreset()), asText(encodePreset(working, "Bass")));
    EXPECT_EQ(folder.listing(), "Bass.fxp Bass.repatch");
}

TEST_F(ConversionFiles, CheckRunWritesNothingButNamesThePreset) {
    const ConversionResult result = convert(writeSource(test::makePatch()), folder.path().string(), false);
    ASSERT_TRUE(result.converted());
    // The path is reported as if the preset had been written, so a caller must not take it as
    // proof that the file exists.
    EXPECT_EQ(result.presetPath, expectedPreset());
    EXPECT_EQ(folder.listing(), "Bass.repatch");
}

// Only the export folder's own text is held to 255 characters; below it the system is the limit.
TEST_F(ConversionFiles, APresetPathLongerThan255CharactersIsWritten) {
    // A single name of 250 characters stays within the usual limit of 255 for one path component,
    // while the separator and Bass.fxp already bring the path to 259 before the temporary folder
    // is counted.
    const std::string exportFolder = platform::fromPath(folder.path()) + platform::pathSeparator() + std::string(250, 'd');
    // An empty optional means success; otherwise it would hold the problem.
    ASSERT_EQ(platform::createFolders(exportFolder), std::nullopt);
    const ConversionResult result = convert(writeSource(test::makePatch()), exportFolder);
    ASSERT_TRUE(result.converted()) << result.failure->text;
    EXPECT_GT(result.presetPath.size(), 255u);
    platform::ReadFile preset(result.presetPath);
    ASSERT_TRUE(preset.isOpen()) << preset.problem()->words;
    const std::string bytes{std::istreambuf_iterator<char>(preset.stream()), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, asText(encodePreset(working, "Bass")));
    EXPECT_TRUE(platform::removeFile(result.presetPath));
}

TEST_F(ConversionFiles, EmptyNameWritesDotFxp) {
    // With no name, the extension alone becomes the file name; an empty name is not an error.
    ASSERT_TRUE(convert(writeSource(test::makePatch()), folder.path().string(), true, "").converted());
    EXPECT_EQ(folder.listing(), ".fxp Bass.repatch");
}

}  // namespace
}  // namespace murik
