/*
 * Builds the table that tells, for each of the 493 patch fields, how it is read, where its value
 * goes and what follows from it. Four blocks of one layout give fields 1 to 183 and a list of runs
 * gives the rest; both append to one Builder, so the order of the calls is the order of the fields
 * in the patch. All of it happens at compile time, where reaching a throw stops the build, so a
 * wrong field count or a gap between runs does not compile.
 */
#include "convert/field_map.h"

#include <cstddef>

#include "convert/single_precision.h"

namespace murik {
namespace {

// Divisors that are not whole numbers, as their nearest floats.
constexpr float k1_99 = fromBits(0x3FFEB852u);
constexpr float k2_99 = fromBits(0x403F5C29u);
constexpr float k7_99 = fromBits(0x40FFAE14u);
constexpr float k14_99 = fromBits(0x416FD70Au);
constexpr float k30_99 = fromBits(0x41F7EB85u);

// Factors that turn an integer into a parameter.
constexpr float kOneIn2 = 0.5f;
constexpr float kOneIn4 = 0.25f;
constexpr float kOneIn32 = 0.03125f;
constexpr float kOneIn30 = fromBits(0x3D088889u);
constexpr float kOneIn15 = fromBits(0x3D888889u);
constexpr float kOneIn29 = fromBits(0x3D0D3DCBu);
constexpr float kOneIn60 = fromBits(0x3C888889u);
constexpr float kOneIn33 = fromBits(0x3CF83E10u);

// A field with this target still takes up its place in the patch; kNoField, in contrast, means
// that the block has no such field.
constexpr int kDiscard = -1;
// Equals kGroupCount, the size of the array that the entries are read into, and must stay so: an
// entry's target is its index there.
constexpr int kGroupEntries = 24;

// The cast is needed because braces refuse to narrow an int parameter to the 16-bit target.
constexpr Field toggle(int target) { return {.reader = Reader::readSwitch, .target = static_cast<std::int16_t>(target)}; }

constexpr Field number(int target) { return {.reader = Reader::readFloat, .target = static_cast<std::int16_t>(target)}; }

constexpr Field stepped(int target, float divisor) {
    return {.reader = Reader::readStepped, .target = static_cast<std::int16_t>(target), .scale = divisor};
}

// The step count travels as a float and is turned back into an int when the field is read; counts
// as small as 48 and 96 survive that exactly.
constexpr Field clamped(int target, int steps) {
    return {.reader = Reader::readClampedStep, .target = static_cast<std::int16_t>(target),
            .scale = static_cast<float>(steps)};
}

constexpr Field choice(int target) { return {.reader = Reader::readChoice, .target = static_cast<std::int16_t>(target)}; }

// With factor 1/30 and plusOne, a patch value of 4 becomes (5 + 0.1) / 30 = 0.17.
constexpr Field integer(int target, float factor, IntegerRule rule = IntegerRule::same) {
    return {.reader = Reader::readInt, .target = static_cast<std::int16_t>(target), .scale = factor, .integer = rule};
}

// The target is a place among the candidates, not a parameter; the value waits there until a
// choose rule copies it.
constexpr Field integerCandidate(Slot slot, int candidate, float factor) {
    return {.reader = Reader::readInt, .slot = slot, .target = static_cast<std::int16_t>(candidate), .scale = factor,
            .integer = IntegerRule::same};
}

constexpr Field numberCandidate(Slot slot, int candidate) {
    return {.reader = Reader::readFloatValue, .slot = slot, .target = static_cast<std::int16_t>(candidate)};
}

constexpr Field then(Field field, DerivedRule rule) {
    field.rule = rule;
    return field;
}

// Fills parameters first to first + count - 1. The count may not exceed kCandidateCount, the size
// of the candidate arrays.
constexpr DerivedRule choose(int first, int decidedBy, int count) {
    return {Then::choose, static_cast<std::int16_t>(first), static_cast<std::int16_t>(decidedBy),
            static_cast<std::int16_t>(count)};
}

// Fields 1 to 183: four blocks of one layout, one column of targets per block.
constexpr int kNoField = -2;

// The targets of one block, with the members in the order in which addBlock uses them.
struct BlockColumn {
    std::array<int, 6> switches;  // rows a to f
    int groupParameter;           // derived from the selector and entries (rows g and h)
    std::array<int, 2> steppedBy30;
    std::array<int, 3> steppedBy8;
    int clampedBy96;
    std::array<int, 9> numbers;  // rows o to w
};

// The first block lacks row f and has 45 fields, the others 46: 45 + 3 x 46 = 183, which is why
// the runs start at 184.
constexpr BlockColumn kBlocks[] = {
    //  a    b    c    d    e  f        group      i    j      k    l   m    n    o   p   q   r   s   t   u   v   w
    {{ 11,  12,  13, 261, 262, kNoField}, 263,  {264, 265}, {266, 267, 17}, 18, {19, 20, 15, 21, 23, 24, 22, 16, 14}},
    {{ 25,  26,  27, 268, 269, 270     }, 271,  {272, 273}, {274, 275, 31}, 32, {33, 34, 29, 35, 37, 38, 36, 30, 28}},
    {{ 39,  40,  41, 276, 277, 278     }, 279,  {280, 281}, {282, 283, 45}, 46, {47, 48, 43, 49, 51, 52, 50, 44, 42}},
    {{ 53,  54,  55, 284, 285, 286     }, 287,  {288, 289}, {290, 291, 59}, 60, {61, 62, 57, 63, 65, 66, 64, 58, 56}},
};

// Fields 184 to 493: one field per target, the targets counting up from the one given (a
// discarded run stays discarded). A run's rule follows its last field.
struct Run {
    // Both ends are included, and each run must begin right after the one before it ends.
    int first;
    int last;
    Field field;
};

// Choices span several runs: field 309 stores switch 419, fields 310 to 314 fill the ifFalse
// candidates and 315 to 319 the ifTrue ones, and the rule on field 319 then sets parameters 108 to
// 112. Both sets are read whatever the switch says, since the patch has fields for each. Where the
// switch comes last, as in field 339, the value just stored decides.
constexpr Run kRuns[] = {
    {184, 184, toggle(67)},
    {185, 186, number(68)},
    {187, 187, integer(295, kOneIn2, IntegerRule::oneAsTwo)},
    {188, 188, integer(296, kOneIn4, IntegerRule::reversed)},
    {189, 189, stepped(297, k2_99)},
    {190, 190, stepped(497, k2_99)},
    {191, 191, integer(298, kOneIn32)},
    {192, 192, integer(299, kOneIn30, IntegerRule::plusOne)},
    {193, 193, stepped(300, 4)},
    {194, 194, stepped(301, 30)},
    {195, 195, choice(302)},
    {196, 198, number(70)},
    {199, 199, stepped(304, 3)},
    {200, 200, stepped(306, 2)},
    {201, 201, stepped(303, 28)},
    {202, 215, number(73)},
    {216, 216, stepped(305, 28)},
    {217, 230, number(87)},
    {231, 231, stepped(kDiscard, 1)},  // discarded, yet it must hold an integer
    {232, 240, number(1)},
    {241, 241, toggle(258)},
    {242, 243, stepped(259, 15)},
    {244, 244, stepped(256, 3)},
    {245, 245, stepped(257, 4)},
    {246, 246, number(10)},
    {247, 248, stepped(361, 7)},
    {249, 249, toggle(363)},
    {250, 250, numberCandidate(Slot::ifFalse, 0)},
    {251, 251, then(integerCandidate(Slot::ifTrue, 0, kOneIn15), choose(364, 363, 1))},
    {252, 259, clamped(365, 48)},
    {260, 267, number(373)},
    {268, 268, stepped(381, 15)},
    {269, 269, stepped(382, 8)},
    {270, 270, stepped(383, 11)},
    {271, 271, stepped(384, 3)},
    {272, 274, number(105)},
    {275, 292, toggle(385)},
    {293, 308, number(403)},
    {309, 309, toggle(419)},
    {310, 314, numberCandidate(Slot::ifFalse, 0)},
    {315, 316, integerCandidate(Slot::ifTrue, 0, kOneIn29)},
    {317, 317, numberCandidate(Slot::ifTrue, 2)},
    {318, 318, integerCandidate(Slot::ifTrue, 3, kOneIn60)},
    {319, 319, then(integerCandidate(Slot::ifTrue, 4, kOneIn29), choose(108, 419, 5))},
    {320, 320, number(114)},
    {321, 321, number(113)},
    {322, 322, toggle(420)},
    {323, 327, numberCandidate(Slot::ifFalse, 0)},
    {328, 329, integerCandidate(Slot::ifTrue, 0, kOneIn29)},
    {330, 330, numberCandidate(Slot::ifTrue, 2)},
    {331, 331, integerCandidate(Slot::ifTrue, 3, kOneIn60)},
    {332, 332, then(integerCandidate(Slot::ifTrue, 4, kOneIn29), choose(115, 420, 5))},
    {333, 333, number(121)},
    {334, 334, number(120)},
    {335, 335, stepped(421, 5)},
    {336, 336, stepped(422, 2)},
    {337, 337, numberCandidate(Slot::ifFalse, 0)},
    {338, 338, integerCandidate(Slot::ifTrue, 0, kOneIn33)},
    {339, 339, then(toggle(123), choose(122, 123, 1))},
    {340, 340, stepped(423, 5)},
    {341, 341, stepped(424, 2)},
    {342, 342, numberCandidate(Slot::ifFalse, 0)},
    {343, 343, integerCandidate(Slot::ifTrue, 0, kOneIn33)},
    {344, 344, then(toggle(125), choose(124, 125, 1))},
    {345, 352, choice(433)},       // route sources
    {353, 360, stepped(441, 199)},  // route targets, remapped after field 429
    {361, 368, number(449)},       // route amounts
    {369, 369, toggle(101)},
    {370, 370, stepped(308, 4)},  // kind for route targets 140 to 147
    {371, 371, number(102)},
    {372, 374, number(kDiscard)},
    {375, 391, number(309)},
    {392, 392, stepped(326, k30_99)},
    {393, 396, number(327)},
    {397, 397, stepped(331, k7_99)},
    {398, 400, number(332)},
    {401, 401, stepped(335, k30_99)},
    {402, 409, number(336)},
    {410, 410, toggle(103)},
    {411, 411, stepped(344, k1_99)},  // kind for route targets 150 to 157
    {412, 412, number(104)},
    {413, 413, number(kDiscard)},
    {414, 415, stepped(345, k14_99)},
    {416, 417, number(347)},
    {418, 418, then(toggle(353), {Then::setOne, 352})},
    {419, 420, number(350)},
    {421, 421, number(349)},
    {422, 428, number(354)},
    {429, 429, then(toggle(kDiscard), {Then::remapRoutes})},
    {430, 493, number(500)},
};

class Builder {
public:
    constexpr void add(Field field) {
        if (next_ >= map_.size()) throw "the field map holds more than 493 fields";
        map_[next_++] = field;
    }
    // Needs a field added before it, since it changes the last one.
    constexpr void thenLast(DerivedRule rule) { map_[next_ - 1].rule = rule; }
    // Fields count from 1 and elements from 0, hence the + 1.
    constexpr int nextField() const { return static_cast<int>(next_) + 1; }
    constexpr FieldMap finished() const {
        if (next_ != map_.size()) throw "the field map holds fewer than 493 fields";
        return map_;
    }

private:
    FieldMap map_{};
    std::size_t next_ = 0;
};

constexpr void addBlock(Builder& map, const BlockColumn& block) {
    for (const int target : block.switches)
        if (target != kNoField) map.add(toggle(target));
    // The selector and the 24 entries are kept aside as integers; only their combination reaches a
    // parameter.
    map.add({.reader = Reader::readInt, .slot = Slot::selector});
    for (int entry = 0; entry < kGroupEntries; ++entry)
        map.add({.reader = Reader::readInt, .slot = Slot::entry, .target = static_cast<std::int16_t>(entry)});
    // Placed on the last entry because the rule may need whichever entry the selector picks.
    map.thenLast({Then::groupIndex, static_cast<std::int16_t>(block.groupParameter)});
    for (const int target : block.steppedBy30) map.add(stepped(target, 30));
    for (const int target : block.steppedBy8) map.add(stepped(target, 8));
    map.add(clamped(block.clampedBy96, 96));
    for (const int target : block.numbers) map.add(number(target));
}

constexpr void addRun(Builder& map, const Run& run) {
    if (run.first != map.nextField() || run.last < run.first) throw "the runs of the field map must follow on";
    for (int field = run.first; field <= run.last; ++field) {
        Field next = run.field;
        // Run 242 to 243 with target 259 gives targets 259 and 260; a discarded target of -1 is
        // not counted up.
        if (next.target >= 0) next.target = static_cast<std::int16_t>(next.target + field - run.first);
        if (field != run.last) next.rule = {};
        map.add(next);
    }
}

constexpr FieldMap buildFieldMap() {
    Builder map;
    for (const BlockColumn& block : kBlocks) addBlock(map, block);
    for (const Run& run : kRuns) addRun(map, run);
    return map.finished();
}

// Constant from the start, so other globals may use it while they are set up.
constexpr FieldMap kFieldMap = buildFieldMap();

}  // namespace

const FieldMap& fieldMap() { return kFieldMap; }

}  // namespace murik
