#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/preset_names.h"
#include "tests/support/naming_cases.h"

namespace murik {
namespace {

using test::NamingCase;

class PresetNameCases : public testing::TestWithParam<NamingCase> {};

// Each preset's folder: the export folder "o" or one below it.
std::string folderOf(const test::NamedSource& source) { return source.subfolder.empty() ? "o" : "o/" + source.subfolder; }

TEST_P(PresetNameCases, GiveEachConvertedSourceANameNoEarlierOneTook) {
    PresetNames names;
    std::vector<std::string> given;
    for (const test::NamedSource& source : GetParam().run) {
        const PresetName name = names.nameFor(folderOf(source), source.name);
        EXPECT_EQ(name.renamed(), name.fileName != name.wanted);
        given.push_back(name.renamed() ? name.fileName + " (from " + name.wanted + ")" : name.fileName);
        if (source.converts) names.take(folderOf(source), name.fileName);
    }
    EXPECT_EQ(given, GetParam().given);
}

INSTANTIATE_TEST_SUITE_P(Runs, PresetNameCases, testing::ValuesIn(test::namingCases()),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(PresetNames, AFiveDigitNumberLeaves16Characters) {
    PresetNames names;
    std::string last;
    for (int i = 0; i < 20000; ++i) {
        last = names.nameFor("o", "ABCDEFGHIJKLMNOPQRSTUVWXYZ").fileName;
        names.take("o", last);
    }
    EXPECT_EQ(last, "ABCDEFGHIJKLMNOP (20000).fxp");
}

}  // namespace
}  // namespace murik
