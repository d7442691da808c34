/*
 * Checks how text and parameters turn into the bytes of a preset, and how folder and name turn
 * into its path. encodeText writes one character per float into a range of the image, in place;
 * encodePreset lays out an image and a separately passed name as 4152 bytes: header, name field,
 * then big-endian floats. The two treat text differently: the image holds encoded floats, the name
 * field plain bytes. Stored floats are mostly compared by their bits, so a rounding difference in
 * the last place fails. The tests share no state, and the path tests only inspect the returned
 * strings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "convert/preset_path.h"
#include "convert/preset_writer.h"
#include "convert/text_encoding.h"
#include "float_bits.h"
#include "platform/files.h"

namespace murik {
namespace {

using test::bitsOf;

struct CharacterCase {
    unsigned char byte;
    std::uint32_t stored;
};

class EncodedCharacter : public testing::TestWithParam<CharacterCase> {};

// The byte is printed as an int because a stream would write an unsigned char as a character,
// unreadable for 0x00 or 0xFF.
TEST_P(EncodedCharacter, IsStoredBitForBit) {
    EXPECT_EQ(bitsOf(encodedCharacter(GetParam().byte)), GetParam().stored) << int{GetParam().byte};
}

INSTANTIATE_TEST_SUITE_P(Bytes, EncodedCharacter,
                         testing::Values(CharacterCase{' ', 0x3E02014D},   // 0.12695809
                                         CharacterCase{'A', 0x3E830150},   // 0.25586939
                                         CharacterCase{'x', 0x3EF1026A},
                                         CharacterCase{0x7F, 0x3EFF028D},  // the last byte kept
                                         CharacterCase{0x00, 0x3B000148},  // 0.0019532014, never 0
                                         CharacterCase{0x1F, 0x3B000148},
                                         CharacterCase{0x80, 0x3B000148},
                                         CharacterCase{0xE9, 0x3B000148},
                                         CharacterCase{0xFF, 0x3B000148}));

TEST(EncodeText, StoresAtMostOneLessThanTheRangeAndClearsTheRest) {
    ParameterImage image;
    // 0.75 is neither zero nor the code of a character used here, so a parameter that was wrongly
    // left alone, or wrongly written, shows up.
    image.fill(0.75f);
    encodeText(image, kFolderText, std::string(100, 'x'));
    // The range is parameters 128 to 207, 80 in all: 79 of the 100 characters fit and the last
    // parameter stays zero as the end mark. The neighbours 127 and 208 must keep their fill.
    for (int p = 128; p <= 206; ++p) EXPECT_EQ(bitsOf(image[p]), 0x3EF1026Au) << "parameter " << p;
    EXPECT_EQ(image[207], 0.0f);
    EXPECT_EQ(image[127], 0.75f);
    EXPECT_EQ(image[208], 0.75f);

    // A short text over a long one: without clearing the rest, 78 old characters would still
    // follow the "A".
    encodeText(image, kFolderText, "A");
    EXPECT_EQ(bitsOf(image[128]), 0x3E830150u);
    for (int p = 129; p <= 207; ++p) EXPECT_EQ(bitsOf(image[p]), 0u) << "parameter " << p;
}

// The range is parameters 210 to 237, so 27 of the 30 characters are stored and 237 ends the text.
TEST(EncodeText, NameRangeHoldsTwentySevenCharacters) {
    ParameterImage image;
    image.fill(0.75f);
    encodeText(image, kNameText, std::string(30, 'A'));
    for (int p = 210; p <= 236; ++p) EXPECT_EQ(bitsOf(image[p]), 0x3E830150u) << "parameter " << p;
    EXPECT_EQ(image[237], 0.0f);
    EXPECT_EQ(image[209], 0.75f);
    EXPECT_EQ(image[238], 0.75f);
}

// Copies a slice for comparison. There is no bounds check, so offset + count must not exceed the
// size of the preset.
std::vector<unsigned char> bytesAt(const PresetBytes& bytes, std::size_t offset, std::size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

TEST(EncodePreset, HeaderIsTheProgramFileOfMurik) {
    const PresetBytes bytes = encodePreset(ParameterImage{}, "Warm Pad");
    const std::vector<unsigned char> header = {'C', 'c', 'n', 'K', 0x00, 0x00, 0x20, 0x30, 'F', 'x', 'C', 'k',
                                               0x00, 0x00, 0x00, 0x01, 'M', 'u', 'r', 'i', 0x00, 0x00, 0x00, 0x01,
                                               0x00, 0x00, 0x08, 0x00};
    EXPECT_EQ(bytes.size(), 4152u);
    EXPECT_EQ(bytesAt(bytes, 0, 28), header);
    std::vector<unsigned char> name(28, 0);
    std::copy_n("Warm Pad", 8, name.begin());
    EXPECT_EQ(bytesAt(bytes, 28, 28), name);
}

TEST(EncodePreset, ParametersFollowBigEndianInIndexOrder) {
    ParameterImage image{};
    image[0] = 1.0f;
    image[1] = 0.5f;
    // Four different bytes in the last parameter, so any swap in the byte order shows. It lands at
    // 56 + 1023 * 4 = 4148, the final four bytes of the file.
    image[1023] = std::bit_cast<float>(0x3E115034u);
    const PresetBytes bytes = encodePreset(image, "");
    EXPECT_EQ(bytesAt(bytes, 56, 4), (std::vector<unsigned char>{0x3F, 0x80, 0x00, 0x00}));
    EXPECT_EQ(bytesAt(bytes, 60, 4), (std::vector<unsigned char>{0x3F, 0x00, 0x00, 0x00}));
    EXPECT_EQ(bytesAt(bytes, 64, 4), (std::vector<unsigned char>{0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(bytesAt(bytes, 4148, 4), (std::vector<unsigned char>{0x3E, 0x11, 0x50, 0x34}));
}

TEST(EncodePreset, ProgramNameIsCutToTwentySevenBytesAndEndsWithZero) {
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
    const PresetBytes bytes = encodePreset(ParameterImage{}, name);
    std::vector<unsigned char> field(name.begin(), name.begin() + 27);
    // The 28th byte of the field is kept for the zero, so even a name that is cut remains
    // terminated.
    field.push_back(0);
    EXPECT_EQ(bytesAt(bytes, 28, 28), field);
}

TEST(EncodePreset, EmptyNameGivesZeroBytesAndAccentsStayAsTheyAre) {
    EXPECT_EQ(bytesAt(encodePreset(ParameterImage{}, ""), 28, 28), std::vector<unsigned char>(28, 0));
    const PresetBytes accented = encodePreset(ParameterImage{}, "Caf\xE9");
    EXPECT_EQ(bytesAt(accented, 28, 5), (std::vector<unsigned char>{'C', 'a', 'f', 0xE9, 0x00}));
}

struct PathCase {
    // Becomes part of the test's name, so only letters, digits and underscores will do, and no two
    // cases may share one.
    const char* name;
    std::string folder;
    std::string preset;
    std::string fileName;
};

class PresetPathCases : public testing::TestWithParam<PathCase> {};

TEST_P(PresetPathCases, AreFolderSeparatorAndCutName) {
    const PathCase& c = GetParam();
    const PresetPath preset = presetPath(c.folder, c.preset);
    EXPECT_EQ(preset.problem, std::nullopt);
    // back() needs a folder that is not empty, which every case must provide. On Linux the
    // backslash of "c:\" is an ordinary character, so a '/' is still expected after it there.
    EXPECT_EQ(preset.fileName, c.fileName);
    // no second separator after a folder that ends in one (a drive's root on Windows)
    const bool endsInSeparator = c.folder.back() == platform::pathSeparator();
    EXPECT_EQ(preset.path, c.folder + (endsInSeparator ? "" : std::string(1, platform::pathSeparator())) + c.fileName);
}

TEST(PresetPath, InTheCurrentFolderIsTheFileNameAlone) {
    EXPECT_EQ(presetPath(".", "Bass").path, "Bass.fxp");
}

// The cut counts characters: 24 of the Cyrillic name take 44 bytes in UTF-8, and a cut at 24 bytes
// would split a letter. The longest path adds up to 246 + 1 + 8 = 255.
INSTANTIATE_TEST_SUITE_P(
    Names, PresetPathCases,
    testing::Values(PathCase{"Plain", "out", "Bass", "Bass.fxp"},
                    PathCase{"ThirtyCharactersCutToTwentyFour", "out", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
                             "ABCDEFGHIJKLMNOPQRSTUVWX.fxp"},
                    PathCase{"EmptyName", "out", "", ".fxp"},
                    PathCase{"DriveRootKeepsItsBackslash", "c:\\", "Bass", "Bass.fxp"},
                    PathCase{"AccentedByteUnchanged", "out", "Caf\xE9", "Caf\xE9.fxp"},
                    PathCase{"CutBetweenCharactersNotBytes", "out", "Тёплый бас с длинным хвостом",
                             "Тёплый бас с длинным хво.fxp"},
                    PathCase{"ExactlyTheLongestPath", std::string(255 - 9, 'd'), "Bass", "Bass.fxp"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(PresetPath, LongerThan255CharactersIsKeptWhole) {
    // One character more than the longest case above: 247 + 1 + 8 = 256.
    const std::string folder(255 - 8, 'd');
    const PresetPath preset = presetPath(folder, "Bass");
    EXPECT_EQ(preset.path, folder + platform::pathSeparator() + "Bass.fxp");
    EXPECT_EQ(preset.problem, std::nullopt);
}

TEST(PresetPath, ZeroByteIsRefused) {
    // The explicit lengths matter: built from the literal alone, each string would end before its
    // zero byte and the case would test nothing. Both the name and the folder are tried.
    for (const PresetPath& cut : {presetPath("out", std::string("a\0b", 3)), presetPath(std::string("o\0t", 3), "Bass")})
        EXPECT_EQ(cut.problem, Problem{"preset path holds a zero byte, which would cut it into another name"});
}

}  // namespace
}  // namespace murik
