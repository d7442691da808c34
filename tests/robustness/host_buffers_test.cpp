// Text requests write only into the room a host passes for them, and a program name is read
// no further than its 24 characters, even without a terminator. The sanitizer build catches a
// stray byte in the exactly sized buffers; the plain build sees it in the guard behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "instance.h"

namespace murik::robustness {
namespace {

constexpr unsigned char kUntouched = 0xCD;
constexpr std::size_t kGuard = 64;
const std::string kFullName = "Twenty-Four Characters!!";  // the longest name a program keeps

struct TextRequest {
    const char* what;
    VstInt32 opcode;
    VstInt32 index;
    std::size_t room;  // bytes the host passes, terminator included
    std::string expected;
};

void PrintTo(const TextRequest& row, std::ostream* out) { *out << row.what; }

class RobustHostBuffers : public testing::TestWithParam<TextRequest> {};

TEST_P(RobustHostBuffers, TextRequestsStayInsideTheRoomTheHostPasses) {
    const TextRequest& request = GetParam();
    Instance plugin;
    ASSERT_EQ(kFullName.size(), 24u);
    plugin.dispatch(effSetProgramName, 0, 0, const_cast<char*>(kFullName.c_str()));

    const auto exact = std::make_unique<char[]>(request.room);
    std::fill(exact.get(), exact.get() + request.room, static_cast<char>(kUntouched));
    plugin.dispatch(request.opcode, request.index, 0, exact.get());
    EXPECT_EQ(std::string(exact.get(), strnlen(exact.get(), request.room)), request.expected);

    std::vector<unsigned char> guarded(request.room + kGuard, kUntouched);
    plugin.dispatch(request.opcode, request.index, 0, guarded.data());
    EXPECT_TRUE(std::all_of(guarded.begin() + static_cast<std::ptrdiff_t>(request.room), guarded.end(),
                            [](unsigned char byte) { return byte == kUntouched; }))
        << "written past the " << request.room << " bytes passed";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RobustHostBuffers,
    testing::Values(TextRequest{"ProgramName", effGetProgramName, 0, kVstMaxProgNameLen + 1, kFullName},
                    TextRequest{"ProgramNameIndexed", effGetProgramNameIndexed, 0, kVstMaxProgNameLen + 1, kFullName},
                    TextRequest{"ParameterName", effGetParamName, 5, kVstMaxParamStrLen, " "},
                    TextRequest{"ParameterLabel", effGetParamLabel, 1023, kVstMaxParamStrLen, " "},
                    TextRequest{"ParameterDisplay", effGetParamDisplay, 0, kVstMaxParamStrLen, " "},
                    TextRequest{"EffectName", effGetEffectName, 0, kVstMaxEffectNameLen, "Murik_RE_VST_Converter"},
                    TextRequest{"VendorString", effGetVendorString, 0, kVstMaxVendorStrLen, "Tolvane"},
                    TextRequest{"ProductString", effGetProductString, 0, kVstMaxProductStrLen,
                                "Murik_RE_VST_Converter"}),
    [](const testing::TestParamInfo<TextRequest>& row) { return std::string(row.param.what); });

TEST(RobustHostBuffers, AnUnterminatedNameIsReadNoFurtherThanItsTwentyFourCharacters) {
    Instance plugin;
    for (const std::size_t length : {24u, 30u}) {
        const auto name = std::make_unique<char[]>(length);  // no terminator anywhere
        for (std::size_t at = 0; at < length; ++at) name[at] = static_cast<char>('a' + at % 26);
        plugin.dispatch(effSetProgramName, 0, 0, name.get());
        char stored[64] = {};
        plugin.dispatch(effGetProgramName, 0, 0, stored);
        EXPECT_EQ(std::string(stored), std::string(name.get(), 24)) << length;
    }
}

TEST(RobustHostBuffers, PinPropertiesFillOnlyTheirLabelAndFlags) {
    Instance plugin;
    for (const VstInt32 pin : {0, 1}) {
        VstPinProperties properties;
        std::memset(&properties, kUntouched, sizeof properties);
        ASSERT_EQ(plugin.dispatch(effGetOutputProperties, pin, 0, &properties), 1);
        EXPECT_EQ(std::string(properties.label), "Murik_RE_VST_Converter " + std::to_string(pin + 1));
        EXPECT_EQ(properties.flags, kVstPinIsActive | kVstPinIsStereo);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&properties);
        // the host's own values stay in the fields that are not described
        EXPECT_TRUE(std::all_of(bytes + offsetof(VstPinProperties, arrangementType), bytes + sizeof properties,
                                [](unsigned char byte) { return byte == kUntouched; }));
    }
}

}  // namespace
}  // namespace murik::robustness
