#include <gtest/gtest.h>

#include <set>

#include "convert/field_map.h"

// The map's invariants. Which reader kind reads each field and where its value goes are pinned by
// the golden preset (golden_preset_test.cpp), whose patch holds a different line in every field.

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

// A stepped value is divided by its divisor, a clamped one checked against its steps: neither may
// be missing where the value is kept.
TEST(FieldMap, EveryKeptSteppedFieldHasItsDivisorOrSteps) {
    for (std::size_t k = 0; k < fieldMap().size(); ++k) {
        const Field& field = fieldMap()[k];
        const bool stepped = field.reader == Reader::readStepped || field.reader == Reader::readClampedStep;
        if (stepped && field.target >= 0) {
            EXPECT_GT(field.scale, 0.0f) << "field " << k + 1;
        }
    }
}

}  // namespace
}  // namespace murik
