#include <gtest/gtest.h>

#include <sstream>

#include "cli/human_output.h"

namespace murik::cli {
namespace {

TEST(HumanOutput, SaysWhatHappenedToEachFileAndWhere) {
    std::ostringstream out;
    printFileLine(out, {"a.repatch", "out/a.fxp", std::nullopt, {}}, false);
    printFileLine(out, {"a.repatch", "out/a.fxp", std::nullopt, {}}, true);
    printFileLine(out, {"b.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 6, 24}, {}}, false);
    printFileLine(out, {"c.repatch", std::nullopt, ConversionFailure{"could not write c.fxp: Disk full"}, {}}, false);
    printDiagnostic(out, "d.repatch", {2, 35, 111, "9"});
    printTotals(out, {3, 2});
    EXPECT_EQ(out.str(),
              "converted a.repatch -> out/a.fxp\n"
              "checked a.repatch -> out/a.fxp\n"
              "failed b.repatch: invalid stoi argument (field 6, line 24)\n"
              "failed c.repatch: could not write c.fxp: Disk full\n"
              "warning: d.repatch: field 35, line 111: value \"9\" is out of range (code 2)\n"
              "3 converted, 2 failed\n");
}

TEST(HumanOutput, ADeviceNameOfWindowsIsReportedAsARename) {
    std::ostringstream out;
    FileReport renamed{"CON.repatch", "out/CON_.fxp", std::nullopt, {}, "out/CON.fxp"};
    printFileLine(out, renamed, false);
    EXPECT_EQ(out.str(), "converted CON.repatch -> out/CON_.fxp (renamed from out/CON.fxp, a device name on Windows)\n");
}

TEST(HumanOutput, ControlCharactersFromAPatchNeverReachTheTerminal) {
    std::ostringstream out;
    printDiagnostic(out, "e\x1b]0;x\a.repatch", {1, 36, 114, "\x1b[2J97\x7F"});
    EXPECT_EQ(out.str(), "warning: e?]0;x?.repatch: field 36, line 114: value \"?[2J97?\" is out of range (code 1)\n");
}

}  // namespace
}  // namespace murik::cli
