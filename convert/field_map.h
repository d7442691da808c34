#pragma once
// The record format of a .repatch file: its 493 fields in order, each with the reader kind that
// takes it, where its value goes and what is derived from it. Nothing in the file names a field;
// its place in this table is all there is.

#include <array>
#include <cstdint>

namespace murik {

enum class Reader : std::uint8_t {
    readSwitch,
    readInt,
    readStepped,
    readClampedStep,
    readChoice,
    readFloat,
    readFloatValue,
};

// Where a field's value goes.
enum class Slot : std::uint8_t {
    parameter,  // working image element `target`, or nowhere when the target is -1
    selector,   // the block's group selector
    entry,      // the block's group entry `target`, 0 to 23
    ifFalse,    // candidate `target`, taken when the deciding switch read false
    ifTrue,     // candidate `target`, taken when the deciding switch did not read false
};

// How the integer n of a readInt field becomes the float (m + 0.1) x scale.
enum class IntegerRule : std::uint8_t {
    none,      // kept as an integer (selector, entries)
    same,      // m = n
    oneAsTwo,  // m = n, but 2 for 1
    reversed,  // m = 3 - n for n in 0 to 3, and 0 for every other n
    plusOne,   // m = n + 1
};

// What is derived once the field has been stored.
enum class Then : std::uint8_t {
    nothing,
    groupIndex,   // parameter = (e[s] + group start[s] + 0.1) x 1/346
    choose,       // `count` parameters from `parameter` on take the ifFalse or the ifTrue
                  // candidates, as switch parameter `decidedBy` holds less than 0.5 or not
    setOne,       // parameter = 1.0, whatever the file holds
    remapRoutes,  // the route target remap of routes 0 to 7
};

struct DerivedRule {
    Then then = Then::nothing;
    std::int16_t parameter = -1;
    std::int16_t decidedBy = -1;
    std::int16_t count = 0;
};

struct Field {
    Reader reader = Reader::readFloat;
    Slot slot = Slot::parameter;
    std::int16_t target = -1;
    float scale = 0.0f;  // divisor (readStepped), steps (readClampedStep), factor (readInt as float)
    IntegerRule integer = IntegerRule::none;
    DerivedRule rule{};
};

inline constexpr int kFieldCount = 493;
inline constexpr int kCandidateCount = 5;  // the most that one switch chooses between
using FieldMap = std::array<Field, kFieldCount>;

// Field k of the patch is element k - 1.
const FieldMap& fieldMap();

}  // namespace murik
