/*
 * Checks two predicates on file names: a table of cases drives isPatchName, and two loops drive
 * isNamelessPatch. The two part at the bare extension, which the first refuses and the second
 * accepts in whatever case, while a name with something before the extension goes the other way.
 */
#include <gtest/gtest.h>

#include <string>

#include "batch/patch_name.h"

namespace murik {
namespace {

struct NameCase {
    const char* label;
    // May hold bytes that are not UTF-8, as the lone \xE9 of one case does.
    std::string fileName;
    bool isPatch;
};

class PatchNames : public testing::TestWithParam<NameCase> {};

TEST_P(PatchNames, AreTakenByTheirExtensionInAnyCase) { EXPECT_EQ(isPatchName(GetParam().fileName), GetParam().isPatch); }

INSTANTIATE_TEST_SUITE_P(
    Names, PatchNames,
    testing::Values(NameCase{"LowerCase", "Warm Pad.repatch", true},
                    NameCase{"UpperCase", "UPPER CASE.REPATCH", true},
                    NameCase{"MixedCase", "Mixed.RePatch", true},
                    NameCase{"OneLetterName", "a.repatcH", true},
                    NameCase{"NonAsciiName", "Caf\xE9.Repatch", true},
                    NameCase{"SeveralDots", "v1.2.REPATCH", true},
                    NameCase{"OnlyTheExtension", ".repatch", false},
                    NameCase{"OtherExtension", "notes.txt", false},
                    NameCase{"ExtensionNotAtTheEnd", "a.repatch.bak", false},
                    NameCase{"NoDot", "repatch", false},
                    NameCase{"LongerExtension", "a.repatches", false},
                    NameCase{"SimilarExtension", "a.xrepatch", false}),
    [](const auto& tested) { return std::string(tested.param.label); });

// The empty name is among those refused, so input shorter than the extension has to be handled
// too.
TEST(PatchNames, OnlyTheExtensionIsANamelessPatch) {
    for (const char* name : {".repatch", ".REPATCH", ".RePatch"}) EXPECT_TRUE(isNamelessPatch(name)) << name;
    for (const char* name : {"a.repatch", "repatch", ".repatch.bak", "x.repatch", ""}) EXPECT_FALSE(isNamelessPatch(name)) << name;
}

}  // namespace
}  // namespace murik
