#include <gtest/gtest.h>

#include <map>
#include <set>

#include "convert/field_map.h"

namespace murik {
namespace {

std::set<int> range(int first, int last) {
    std::set<int> numbers;
    for (int n = first; n <= last; ++n) numbers.insert(n);
    return numbers;
}

// Every parameter that reading a patch sets, by a reader kind or by a derived rule.
std::set<int> parametersSet() {
    std::set<int> parameters;
    for (const Field& field : fieldMap()) {
        if (field.slot == Slot::parameter && field.target >= 0) parameters.insert(field.target);
        const DerivedRule& rule = field.rule;
        if (rule.then == Then::groupIndex || rule.then == Then::setOne) parameters.insert(rule.parameter);
        if (rule.then == Then::choose)
            for (int k = 0; k < rule.count; ++k) parameters.insert(rule.parameter + k);
    }
    return parameters;
}

TEST(FieldMap, CountsEachReaderKindAsTheFormatHasIt) {
    std::map<Reader, int> counts;
    for (const Field& field : fieldMap()) ++counts[field.reader];
    EXPECT_EQ(counts[Reader::readFloat], 232);
    EXPECT_EQ(counts[Reader::readInt], 115);
    EXPECT_EQ(counts[Reader::readStepped], 58);
    EXPECT_EQ(counts[Reader::readSwitch], 52);
    EXPECT_EQ(counts[Reader::readFloatValue], 15);
    EXPECT_EQ(counts[Reader::readClampedStep], 12);
    EXPECT_EQ(counts[Reader::readChoice], 9);
}

TEST(FieldMap, SetsExactlyTheMappedParameters) {
    std::set<int> expected;
    for (const auto& [first, last] : {std::pair{1, 125}, {256, 291}, {295, 306}, {308, 424}, {433, 456},
                                      {497, 497}, {500, 563}}) {
        const std::set<int> part = range(first, last);
        expected.insert(part.begin(), part.end());
    }
    ASSERT_EQ(expected.size(), 379u);
    EXPECT_EQ(parametersSet(), expected);
}

TEST(FieldMap, NoParameterIsReadIntoTwice) {
    std::multiset<int> targets;
    for (const Field& field : fieldMap())
        if (field.slot == Slot::parameter && field.target >= 0) targets.insert(field.target);
    for (const int target : targets) EXPECT_EQ(targets.count(target), 1u) << "parameter " << target;
}

struct Landmark {
    int field;
    Reader reader;
    int target;
};

class FieldMapLandmarks : public testing::TestWithParam<Landmark> {};

TEST_P(FieldMapLandmarks, PlacesTheFieldWhereTheFormatHasIt) {
    const Field& field = fieldMap()[GetParam().field - 1];
    EXPECT_EQ(field.reader, GetParam().reader) << "field " << GetParam().field;
    EXPECT_EQ(field.target, GetParam().target) << "field " << GetParam().field;
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldMapLandmarks,
                         testing::Values(Landmark{1, Reader::readSwitch, 11}, Landmark{5, Reader::readSwitch, 262},
                                         Landmark{6, Reader::readInt, -1}, Landmark{31, Reader::readStepped, 264},
                                         Landmark{36, Reader::readClampedStep, 18},
                                         Landmark{45, Reader::readFloat, 14}, Landmark{51, Reader::readSwitch, 270},
                                         Landmark{52, Reader::readInt, -1}, Landmark{80, Reader::readStepped, 275},
                                         Landmark{91, Reader::readFloat, 28}, Landmark{138, Reader::readSwitch, 53},
                                         Landmark{183, Reader::readFloat, 56}, Landmark{184, Reader::readSwitch, 67},
                                         Landmark{190, Reader::readStepped, 497},
                                         Landmark{231, Reader::readStepped, -1},
                                         Landmark{259, Reader::readClampedStep, 372},
                                         Landmark{308, Reader::readFloat, 418}, Landmark{352, Reader::readChoice, 440},
                                         Landmark{360, Reader::readStepped, 448}, Landmark{374, Reader::readFloat, -1},
                                         Landmark{411, Reader::readStepped, 344}, Landmark{429, Reader::readSwitch, -1},
                                         Landmark{430, Reader::readFloat, 500}, Landmark{493, Reader::readFloat, 563}));

}  // namespace
}  // namespace murik
