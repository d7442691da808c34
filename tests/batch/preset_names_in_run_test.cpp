#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "batch/preset_folders.h"
#include "convert/preset_writer.h"
#include "convert/source_paths.h"
#include "tests/support/naming_cases.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

using test::NamingCase;

class NothingToTell final : public FolderNotes {
public:
    void recordUnreadable(const std::string&) override {}
    void temporariesRemoved(const std::string&, std::size_t) override {}
};

// The bytes of a source's preset: each source's own, so that none is another's by its bytes.
PresetBytes presetOf(std::size_t source) {
    ParameterImage image{};
    image[0] = static_cast<float>(source);
    return encodePreset(image, "x");
}

class PresetNameCases : public testing::TestWithParam<NamingCase> {};

// Named by a check over empty folders, which reads them but writes nothing: only the names the
// run took count. A source that fails never asks for a name.
TEST_P(PresetNameCases, GiveEachConvertedSourceANameNoEarlierOneTook) {
    test::TempFolder top;
    NothingToTell notes;
    PresetFolders folders(true, notes);
    std::vector<std::string> given, expected;
    for (std::size_t at = 0; at < GetParam().run.size(); ++at) {
        const test::NamedSource& source = GetParam().run[at];
        if (!source.converts) continue;
        const std::string folder = source.subfolder.empty() ? top.file("o") : top.file("o/" + source.subfolder);
        const Placed placed = folders.place(folder, source.name, top.file(std::to_string(at)), presetOf(at));
        ASSERT_FALSE(placed.failure) << placed.failure->text;
        const PresetPlacement& p = placed.placement;
        const bool taken = p.change == NameChange::takenInRun;
        given.push_back(taken ? p.fileName + " (from " + fileNameOf(p.wantedPath) + ")" : p.fileName);
        expected.push_back(GetParam().given[at]);
    }
    EXPECT_EQ(given, expected);
    EXPECT_EQ(top.listing(), "") << "a check writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Runs, PresetNameCases, testing::ValuesIn(test::namingCases()),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(PresetNames, AFiveDigitNumberLeaves16Characters) {
    test::TempFolder top;
    NothingToTell notes;
    PresetFolders folders(true, notes);
    std::string last;
    for (std::size_t i = 0; i < 20000; ++i)
        last = folders.place(top.file("o"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ", top.file(std::to_string(i)), presetOf(i))
                   .placement.fileName;
    EXPECT_EQ(last, "ABCDEFGHIJKLMNOP (20000).fxp");
}

}  // namespace
}  // namespace murik
