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
    printFileLine(out, {"e.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 6, 24, "the patch is empty"}, {}},
                  false);
    printFileLine(out, {"Pad B.repatch", "out/Pad (2).fxp", std::nullopt, {}, "out/Pad.fxp", true}, false);
    printFileLine(out, {"Pad B.repatch", "out/Pad (2).fxp", std::nullopt, {}, "out/Pad.fxp", true}, true);
    printDiagnostic(out, "d.repatch", {2, 35, 111, "9"});
    printTotals(out, {3, 2}, false);
    printTotals(out, {3, 2}, true);
    EXPECT_EQ(out.str(),
              "converted a.repatch -> out/a.fxp\n"
              "checked a.repatch -> out/a.fxp\n"
              "failed b.repatch: invalid stoi argument (field 6, line 24)\n"
              "failed c.repatch: could not write c.fxp: Disk full\n"
              "failed e.repatch: invalid stoi argument (field 6, line 24): the patch is empty\n"
              "converted Pad B.repatch -> out/Pad (2).fxp (Pad.fxp was taken by an earlier patch of this run)\n"
              "checked Pad B.repatch -> out/Pad (2).fxp (Pad.fxp was taken by an earlier patch of this run)\n"
              "warning: d.repatch: field 35, line 111: value \"9\" is out of range (code 2)\n"
              "3 converted, 2 failed\n"
              "3 checked, 2 failed\n");
}

TEST(HumanOutput, SaysWhatHoldsANameAndWhatWasSkipped) {
    std::ostringstream out;
    FileReport held{"Pad B.repatch", "out/Pad (2).fxp", std::nullopt, {}, "out/Pad.fxp"};
    held.nameHeldByOtherPatch = true;
    held.replaced = true;
    FileReport skipped{"lib/./Deep.repatch", std::nullopt, std::nullopt, {}};
    skipped.skipped = "given before as lib/Deep.repatch";
    printFileLine(out, held, false);
    printFileLine(out, skipped, false);
    printTotals(out, {1, 0, 2}, false);
    EXPECT_EQ(out.str(),
              "converted Pad B.repatch -> out/Pad (2).fxp (Pad.fxp holds another patch's preset)\n"
              "skipped lib/./Deep.repatch: given before as lib/Deep.repatch\n"
              "1 converted, 0 failed, 2 skipped\n");
}

TEST(HumanOutput, ASkippedEntryAndRemovedTemporariesHaveTheirLinesAndTheTotalsCountTheSkipped) {
    std::ostringstream out;
    FileReport linked{"lib/Linked", std::nullopt, std::nullopt, {}};
    linked.skipped = "a linked folder is not entered";
    printFileLine(out, linked, false);
    printTemporariesRemoved(out, "out", 1);
    printTemporariesRemoved(out, "out/Pads", 3);
    printTotals(out, totalsOf({linked, {"a.repatch", "out/a.fxp", std::nullopt, {}}}), false);
    printTotals(out, {0, 1, 0}, true);
    EXPECT_EQ(out.str(),
              "skipped lib/Linked: a linked folder is not entered\n"
              "removed 1 temporary file of ended runs from out\n"
              "removed 3 temporary files of ended runs from out/Pads\n"
              "1 converted, 0 failed, 1 skipped\n"
              "0 checked, 1 failed\n");
}

TEST(HumanOutput, ADeviceNameOfWindowsIsReportedAsARename) {
    std::ostringstream out;
    FileReport renamed{"CON.repatch", "out/CON_.fxp", std::nullopt, {}, "out/CON.fxp"};
    printFileLine(out, renamed, false);
    EXPECT_EQ(out.str(), "converted CON.repatch -> out/CON_.fxp (renamed from out/CON.fxp, a device name on Windows)\n");
}

TEST(HumanOutput, ANameWindowsCannotHoldIsReportedAsARename) {
    std::ostringstream out;
    printFileLine(out, {"Lead:Colon?.repatch", "out/Lead_Colon_.fxp", std::nullopt, {}, "out/Lead:Colon?.fxp"}, false);
    EXPECT_EQ(out.str(),
              "converted Lead:Colon?.repatch -> out/Lead_Colon_.fxp (renamed from out/Lead:Colon?.fxp, a name Windows "
              "cannot hold)\n");
}

TEST(HumanOutput, ControlCharactersFromAPatchNeverReachTheTerminal) {
    std::ostringstream out;
    printDiagnostic(out, "e\x1b]0;x\a.repatch", {1, 36, 114, "\x1b[2J97\x7F"});
    EXPECT_EQ(out.str(), "warning: e?]0;x?.repatch: field 36, line 114: value \"?[2J97?\" is out of range (code 1)\n");
}

}  // namespace
}  // namespace murik::cli
