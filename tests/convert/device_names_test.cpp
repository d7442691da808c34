/*
 * Checks which preset names count as Windows device names and how they become file names that can
 * be written. The table gives avoidingDeviceName one name at a time and compares the whole result,
 * for names that must change and for near misses that must not. The PresetPath tests go one level
 * up, to presetPath, which adds folder and extension and tells of the renaming.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/device_names.h"
#include "convert/preset_path.h"
#include "platform/files.h"

namespace murik {
namespace {

struct DeviceCase {
    // Ends the test's name, so it must be unique in the table and hold only letters, digits or
    // underscores.
    const char* label;
    std::string name;
    std::string written;
};

class DeviceNames : public testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceNames, GetAnUnderscoreRightAfterTheDevice) { EXPECT_EQ(avoidingDeviceName(GetParam().name), GetParam().written); }

// The part before the first dot decides, in any case and without the spaces at its end: "Aux .v2"
// counts as Aux and becomes "Aux_ .v2". Superscript digits 1 to 3 count as port digits only in
// UTF-8, so "COM" with the lone byte B9 stays.
INSTANTIATE_TEST_SUITE_P(
    Names, DeviceNames,
    testing::Values(DeviceCase{"Con", "CON", "CON_"},
                    DeviceCase{"AnyCase", "cOn", "cOn_"},
                    DeviceCase{"Prn", "PRN", "PRN_"},
                    DeviceCase{"Aux", "aux", "aux_"},
                    DeviceCase{"Nul", "Nul", "Nul_"},
                    DeviceCase{"FirstSerialPort", "COM1", "COM1_"},
                    DeviceCase{"LastPrinterPort", "lpt9", "lpt9_"},
                    DeviceCase{"WithAnExtension", "con.old", "con_.old"},
                    DeviceCase{"WithSpacesAfter", "NUL  ", "NUL_  "},
                    DeviceCase{"WithSpacesThenExtension", "Aux .v2", "Aux_ .v2"},
                    DeviceCase{"WithATrailingDot", "PRN.", "PRN_."},
                    DeviceCase{"PortZero", "COM0", "COM0_"},
                    DeviceCase{"PrinterPortZero", "lpt0.x", "lpt0_.x"},
                    DeviceCase{"SuperscriptOne", "COM\xC2\xB9", "COM\xC2\xB9_"},
                    DeviceCase{"SuperscriptTwo", "Com\xC2\xB2.v", "Com\xC2\xB2_.v"},
                    DeviceCase{"SuperscriptThree", "LPT\xC2\xB3", "LPT\xC2\xB3_"},
                    DeviceCase{"SuperscriptFourIsAFile", "LPT\xE2\x81\xB4", "LPT\xE2\x81\xB4"},
                    DeviceCase{"SuperscriptInLatin1IsAFile", "COM\xB9", "COM\xB9"},
                    DeviceCase{"ConsoleInput", "conin$", "conin$_"},
                    DeviceCase{"ConsoleOutput", "CONOUT$.old", "CONOUT$_.old"},
                    DeviceCase{"ConsoleInputLongerIsAFile", "CONIN$$", "CONIN$$"},
                    DeviceCase{"PortTenIsAFile", "LPT10", "LPT10"},
                    DeviceCase{"LongerWordIsAFile", "Console", "Console"},
                    DeviceCase{"SpaceBeforeIsAFile", " CON", " CON"},
                    DeviceCase{"DeviceLaterIsAFile", "My CON", "My CON"},
                    DeviceCase{"DeviceAfterADotIsAFile", "a.CON", "a.CON"},
                    DeviceCase{"Empty", "", ""}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST(PresetPath, DeviceNameIsWrittenWithAnUnderscoreAndSaysSo) {
    const std::string folder = std::string("out") + platform::pathSeparator();
    const PresetPath preset = presetPath("out", "CON");
    EXPECT_EQ(preset.fileName, "CON_.fxp");
    EXPECT_EQ(preset.path, folder + "CON_.fxp");
    EXPECT_EQ(preset.renamedFrom, folder + "CON.fxp");
    EXPECT_EQ(preset.problem, std::nullopt);
    EXPECT_EQ(presetPath("out", "Bass").renamedFrom, "");
}

// Only the spaces are left of the name's tail after the cut, and Windows ignores them.
TEST(PresetPath, DeviceNameIsLookedForInTheCutName) {
    // The name has 4 + 20 + 4 = 28 characters and the cut keeps 24, which drops "tail". Looked for
    // before the cut, COM1 would not be found; the underscore comes after it, so the stem ends up
    // 25 long.
    const std::string spaces(20, ' ');
    const PresetPath preset = presetPath("out", "COM1" + spaces + "tail");
    EXPECT_EQ(preset.fileName, "COM1_" + spaces + ".fxp");
    EXPECT_NE(preset.renamedFrom, "");
}

}  // namespace
}  // namespace murik
