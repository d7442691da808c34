/*
 * Carries a patch into the working image in one pass over the field map: each field is read and
 * stored, then its rule derives further parameters from what has been stored so far. Values that
 * are not parameters themselves wait in WorkingValues, which one call of readFields owns and the
 * blocks and choices use in turn. The order of the map is therefore binding: a rule must come
 * after the fields it uses.
 */
#include "convert/field_walk.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/derived_rules.h"
#include "convert/failure_reasons.h"
#include "convert/field_map.h"
#include "convert/translation_tables.h"

namespace murik {
namespace {

// Values that live only while one patch is read.
struct WorkingValues {
    // Overwritten by each block in turn, as are all 24 entries, so nothing has to be cleared
    // between blocks.
    std::int32_t selector = 0;
    std::array<std::int32_t, kGroupCount> entries{};
    std::array<float, kCandidateCount> ifFalse{};
    std::array<float, kCandidateCount> ifTrue{};
};

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// Does not test for a target of -1, which would index far outside the image, so a discarded field
// must use a reader kind that does not come through here.
void putNumber(const Field& field, float value, ParameterImage& image, WorkingValues& working) {
    if (field.slot == Slot::ifFalse)
        working.ifFalse[at(field.target)] = value;
    else if (field.slot == Slot::ifTrue)
        working.ifTrue[at(field.target)] = value;
    else
        image[at(field.target)] = value;
}

void putInteger(const Field& field, std::int32_t n, const PatchReader& reader, ParameterImage& image,
                WorkingValues& working) {
    if (field.slot == Slot::selector) {
        // Checked before it is kept, because derive uses it to index both the entries and the
        // group start table.
        if (n < 0 || n >= kGroupCount)
            reader.fail("group selector " + std::to_string(n) + " outside 0 to " + std::to_string(kGroupCount - 1),
                        groupReason(n));
        working.selector = n;
    } else if (field.slot == Slot::entry) {
        working.entries[at(field.target)] = n;
    } else {
        putNumber(field, integerParameter(field.integer, field.scale, n), image, working);
    }
}

void read(const Field& field, PatchReader& reader, ParameterImage& image, WorkingValues& working) {
    switch (field.reader) {
        case Reader::readSwitch:
            reader.readSwitch(field.target);
            break;
        case Reader::readInt:
            putInteger(field, reader.readInt(), reader, image, working);
            break;
        case Reader::readStepped:
            reader.readStepped(field.target, field.scale);
            break;
        case Reader::readClampedStep:
            reader.readClampedStep(field.target, static_cast<int>(field.scale));
            break;
        case Reader::readChoice:
            reader.readChoice(field.target);
            break;
        case Reader::readFloat:
            reader.readFloat(field.target);
            break;
        case Reader::readFloatValue:
            putNumber(field, reader.readFloatValue(), image, working);
            break;
    }
}

void derive(const DerivedRule& rule, ParameterImage& image, const WorkingValues& working) {
    switch (rule.then) {
        case Then::nothing:
            break;
        case Then::groupIndex:
            image[at(rule.parameter)] = groupParameter(working.selector, working.entries[at(working.selector)]);
            break;
        case Then::choose: {
            // A switch holds 0.0 exactly when its line read false.
            const auto& chosen = image[at(rule.decidedBy)] < 0.5f ? working.ifFalse : working.ifTrue;
            for (int k = 0; k < rule.count; ++k) image[at(rule.parameter + k)] = chosen[at(k)];
            break;
        }
        case Then::setOne:
            image[at(rule.parameter)] = 1.0f;
            break;
        case Then::remapRoutes:
            // Must run after the route targets and the two kind fields, 370 and 411, are stored;
            // the map places it at field 429.
            for (int route = 0; route < kRouteCount; ++route) remapRouteTarget(image, route);
            break;
    }
}

}  // namespace

void readFields(PatchReader& reader, ParameterImage& image) {
    WorkingValues working;
    for (const Field& field : fieldMap()) {
        // Storing comes first because the switch that field 339 stores decides that same field's
        // choice.
        read(field, reader, image, working);
        derive(field.rule, image, working);
    }
}

}  // namespace murik
