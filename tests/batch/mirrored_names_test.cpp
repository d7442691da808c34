// The names of folders mirrored side by side: apart once Windows holds them, and short enough
// for a folder with their " (k)", as the system counts a name's length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/mirrored_names.h"
#include "convert/windows_names.h"
#include "platform/files.h"

namespace murik {
namespace {

std::vector<std::string> mirrored(const std::vector<std::string>& names,
                                  MirroredNames::Compare compare = MirroredNames::Compare::ignoringCase) {
    MirroredNames taken(compare);
    std::vector<std::string> given;
    for (const std::string& name : names) given.push_back(taken.nameFor(name));
    return given;
}

TEST(MirroredNames, AreDecidedAfterTheWindowsNameRule) {
    EXPECT_EQ(mirrored({"a:b", "a_b"}), (std::vector<std::string>{"a:b", "a_b (2)"}));
    EXPECT_EQ(mirrored({"a_b", "a:b", "A?B"}), (std::vector<std::string>{"a_b", "a:b (2)", "A?B (3)"}));
    EXPECT_EQ(mirrored({"CON", "CON_"}), (std::vector<std::string>{"CON", "CON_ (2)"}));
    EXPECT_EQ(mirrored({"Pads", "PADS", "pads"}), (std::vector<std::string>{"Pads", "PADS (2)", "pads (3)"}));
    EXPECT_EQ(mirrored({"Pads", "Keys"}), (std::vector<std::string>{"Pads", "Keys"}));
    // subfolders alike but for case are one folder of the run, spelled as it first met it
    EXPECT_EQ(mirrored({"Pads", "PADS"}, MirroredNames::Compare::heldNames), (std::vector<std::string>{"Pads", "PADS"}));
    EXPECT_EQ(mirrored({"a:b", "a_b"}, MirroredNames::Compare::heldNames), (std::vector<std::string>{"a:b", "a_b (2)"}));
}

// 250 letters of two UTF-8 bytes each: 500 bytes, which Linux cuts to 127 letters, while they
// are 250 UTF-16 units, which Windows holds; with " (2)" Windows cuts them to 251 units.
TEST(MirroredNames, AreCutByCodePointsToFitAFolder) {
    std::string wide;
    for (int i = 0; i < 250; ++i) wide += "\xC3\xA9";
    const std::vector<std::string> given = mirrored({wide, wide});
    for (const std::string& name : given) {
        EXPECT_TRUE(platform::nameFits(nameWindowsHolds(name))) << name.size();
        EXPECT_EQ(name.substr(0, name.find(' ')).size() % 2, 0u) << "cut inside a letter";
    }
    if (platform::pathSeparator() == '/') {
        EXPECT_EQ(given[0], wide.substr(0, 254));
        EXPECT_EQ(given[1], wide.substr(0, 250) + " (2)");
    } else {
        EXPECT_EQ(given[0], wide);
        EXPECT_EQ(given[1], wide.substr(0, 2 * 251) + " (2)");
    }
    // a device's "_" counts too: "CON.xxx" is held as "CON_.xxx"
    const std::string device = "CON." + std::string(251, 'x');
    EXPECT_EQ(mirrored({device})[0], device.substr(0, 254));
}

}  // namespace
}  // namespace murik
