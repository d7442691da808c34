// The bank directory read from the user's registry when the plug-in is created.
#include <gtest/gtest.h>

#include <string>

#include "recorded_plugin.h"

namespace murik::test {
namespace {

// The path holds key and value name in one string, the form the settings map is keyed by.
constexpr const char* kBankDir = "SOFTWARE\\TQLM\\Brakmoor\\BankDir";

// The name becomes the suffix of the generated test's name, so it must be unique within the suite
// and a valid gtest name.
struct BankCase {
    const char* name;
    std::map<std::string, std::string> settings;
    std::string expected;
};

class BankDirectory : public testing::TestWithParam<BankCase> {};

TEST_P(BankDirectory, IsTheSettingOrTheFallback) {
    RecordedPlugin hosted(GetParam().settings);
    EXPECT_EQ(std::string(hosted.plugin().bankDirectory()), GetParam().expected);
}

// 254 characters is the longest value accepted; at 255 the whole value is dropped for the
// fallback, not cut to fit.
const std::string kLongest(254, 'p');

// An empty value is treated like a missing one, and a neighbouring value under the same key has no
// influence.
INSTANTIATE_TEST_SUITE_P(
    Registry, BankDirectory,
    testing::Values(BankCase{"Absent", {}, "c:\\"}, BankCase{"Empty", {{kBankDir, ""}}, "c:\\"},
                    BankCase{"Folder", {{kBankDir, "D:\\Patches\\Rack"}}, "D:\\Patches\\Rack"},
                    BankCase{"OtherValueOnly", {{"SOFTWARE\\TQLM\\Brakmoor\\Help", "x"}}, "c:\\"},
                    BankCase{"LongestThatFits", {{kBankDir, kLongest}}, kLongest},
                    BankCase{"OneTooLong", {{kBankDir, std::string(255, 'p')}}, "c:\\"},
                    BankCase{"FarTooLong", {{kBankDir, std::string(4000, 'p')}}, "c:\\"}),
    [](const testing::TestParamInfo<BankCase>& param) { return std::string(param.param.name); });

TEST(Registry, IsReadOnceAndNothingElseIsAsked) {
    RecordedPlugin hosted;
    // This has to be an ASSERT, because the lines below index calls[0].
    ASSERT_EQ(hosted.platform.calls.size(), 1u);
    EXPECT_EQ(hosted.platform.calls[0].operation, "readUserSetting");
    EXPECT_EQ(hosted.platform.calls[0].text, kBankDir);
}

}  // namespace
}  // namespace murik::test
