// A host without chunks saves the 1024 parameter values and the program name, and restores them
// into a fresh instance in one of the orders hosts use: every value reads back bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "instance.h"

namespace murik::robustness {
namespace {

constexpr VstInt32 kBeginSetProgram = 67;  // the bracket some hosts put around a restore
constexpr VstInt32 kEndSetProgram = 68;

struct SavedState {
    std::vector<float> parameters;
    std::string programName;
};

SavedState save(const Instance& plugin) {
    SavedState state;
    for (VstInt32 index = 0; index < 1024; ++index) state.parameters.push_back(plugin.getParameter(index));
    char name[kVstMaxProgNameLen + 1 + 64] = {};  // hosts pass more room than the name needs
    plugin.dispatch(effGetProgramName, 0, 0, name);
    state.programName = name;
    return state;
}

// One way to restore: each step is a request a host sends.
enum class Step { selectProgram, name, parameters, bracketOpen, bracketClose };

struct RestoreOrder {
    const char* what;
    std::vector<Step> steps;
};

void PrintTo(const RestoreOrder& row, std::ostream* out) { *out << row.what; }

void restore(const Instance& plugin, const SavedState& state, const RestoreOrder& order) {
    for (const Step step : order.steps) {
        switch (step) {
        case Step::selectProgram:
            plugin.dispatch(effSetProgram, 0, 0);
            break;
        case Step::name:
            plugin.dispatch(effSetProgramName, 0, 0, const_cast<char*>(state.programName.c_str()));
            break;
        case Step::parameters:
            for (VstInt32 index = 0; index < 1024; ++index)
                plugin.setParameter(index, state.parameters[static_cast<std::size_t>(index)]);
            break;
        case Step::bracketOpen:
            plugin.dispatch(kBeginSetProgram);
            break;
        case Step::bracketClose:
            plugin.dispatch(kEndSetProgram);
            break;
        }
    }
}

// A saved state a user could have made: random values, the edges and denormals, a name of the full 24 characters.
SavedState userState() {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> spread(0.0f, 1.0f);
    std::vector<float> values;
    for (int index = 0; index < 1024; ++index) values.push_back(spread(random));
    const float edges[] = {0.0f, 1.0f, std::nextafter(1.0f, 0.0f), std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::min(), 0.5f, 1e-20f, 0.1f};
    for (std::size_t at = 0; at < std::size(edges); ++at) values[at * 131] = edges[at];
    Instance source;
    for (VstInt32 index = 0; index < 1024; ++index) source.setParameter(index, values[static_cast<std::size_t>(index)]);
    source.dispatch(effSetProgramName, 0, 0, const_cast<char*>("Glass Pad (v2) & Bells!!"));
    return save(source);
}

class RobustStateRestore : public testing::TestWithParam<RestoreOrder> {};

TEST_P(RobustStateRestore, ReadsBackEveryValueExactly) {
    const SavedState saved = userState();
    ASSERT_EQ(saved.programName, "Glass Pad (v2) & Bells!!");
    Instance fresh;
    restore(fresh, saved, GetParam());
    const SavedState restored = save(fresh);
    int differing = 0;
    for (std::size_t index = 0; index < 1024; ++index) {
        if (std::bit_cast<std::uint32_t>(restored.parameters[index]) !=
            std::bit_cast<std::uint32_t>(saved.parameters[index])) {
            if (++differing <= 5)
                ADD_FAILURE() << "parameter " << index << " reads " << restored.parameters[index] << ", saved "
                              << saved.parameters[index];
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(restored.programName, saved.programName);
    char indexed[64] = {};
    EXPECT_EQ(fresh.dispatch(effGetProgramNameIndexed, 0, 0, indexed), 1);
    EXPECT_EQ(std::string(indexed), saved.programName);
    EXPECT_EQ(fresh.dispatch(effGetProgram), 0);
    // selecting the program afterwards, as hosts do on activation, keeps the restored state
    fresh.dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(save(fresh).parameters, saved.parameters);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RobustStateRestore,
    testing::Values(RestoreOrder{"NameThenParameters", {Step::name, Step::parameters}},
                    RestoreOrder{"ParametersThenName", {Step::parameters, Step::name}},
                    RestoreOrder{"ProgramSelectedFirst", {Step::selectProgram, Step::name, Step::parameters}},
                    RestoreOrder{"ProgramSelectedLast", {Step::parameters, Step::name, Step::selectProgram}},
                    RestoreOrder{"InsideTheProgramBracket",
                                 {Step::bracketOpen, Step::name, Step::parameters, Step::bracketClose}},
                    RestoreOrder{"RestoredTwice", {Step::name, Step::parameters, Step::name, Step::parameters}}),
    [](const testing::TestParamInfo<RestoreOrder>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace murik::robustness
