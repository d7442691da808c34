// Writes the example patches of this folder: plausible sounds whose every value lies in the
// range its field takes, so that they convert without a diagnostic.
//   make-examples FOLDER

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "convert/field_map.h"

namespace {

// The name also becomes the file name. The texts do not steer the sound: the field values follow
// from the seed alone.
struct Example {
    const char* name;
    const char* category;
    const char* comment;
    unsigned seed;
};

const Example kExamples[] = {
    {"Warm Pad", "Pad", "slow attack, two detuned oscillators, long release", 11},
    {"Round Bass", "Bass", "one oscillator an octave down, short decay", 23},
    {"Glass Bell", "Bell", "bright attack, ringing decay", 37},
    {"Bright Lead", "Lead", "mono lead with a touch of glide", 41},
};

using Random = std::mt19937;

// Both ends are included, and low must not exceed high. The engine's sequence is fixed by the C++
// standard but the distribution's use of it is not, so another standard library may give other
// values for the same seed.
int between(Random& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

std::string floatValue(Random& random) {
    char text[32];
    // The distribution excludes 1.0, yet rounding to six decimals can still print "1.000000".
    std::snprintf(text, sizeof text, "%.6f", std::uniform_real_distribution<double>(0.0, 1.0)(random));
    return text;
}

// Entries stay small so that every group index lies inside the target's group table.
std::string integerValue(const murik::Field& field, Random& random) {
    switch (field.slot) {
        case murik::Slot::selector: return std::to_string(between(random, 0, 23));
        case murik::Slot::entry: return std::to_string(between(random, 0, 4));
        default: return std::to_string(between(random, 0, 3));
    }
}

std::string valueFor(const murik::Field& field, Random& random) {
    switch (field.reader) {
        case murik::Reader::readSwitch: return between(random, 0, 1) ? "true" : "false";
        case murik::Reader::readInt: return integerValue(field, random);
        // The cast drops any fraction, so a scale of 1.99 would allow 0 and 1.
        case murik::Reader::readStepped: return std::to_string(between(random, 0, static_cast<int>(field.scale)));
        case murik::Reader::readClampedStep: return std::to_string(between(random, 0, static_cast<int>(field.scale)));
        // 0 to 37 are the choices that choiceRemap has a table entry for.
        case murik::Reader::readChoice: return std::to_string(between(random, 0, 37));
        case murik::Reader::readFloat:
        case murik::Reader::readFloatValue: return floatValue(random);
    }
    return "0";
}

void writeExample(const std::string& folder, const Example& example) {
    // Binary mode keeps each line end a single "\n" on Windows too. The folder must exist already,
    // as ofstream creates no directories.
    std::ofstream out(folder + "/" + example.name + ".repatch", std::ios::binary);
    out << "RackPatch 1.0\n"
        << "device = Brakmoor\n"
        << "name = " << example.name << "\n"
        << "author = Murik RE Converter examples\n"
        << "category = " << example.category << "\n"
        << "comment = " << example.comment << "\n"
        << "fields = " << murik::kFieldCount << "\n";
    // A fresh engine for each file keeps one example's values independent of the others in the
    // list.
    Random random(example.seed);
    // Blocks count from 1 and the map from 0, so block [1] holds field 0. The fields draw from one
    // engine in turn, so inserting a field can change the values of those after it.
    for (int k = 1; k <= murik::kFieldCount; ++k)
        out << "[" << k << "]\n" << valueFor(murik::fieldMap()[k - 1], random) << "\n[/" << k << "]\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-examples FOLDER\n";
        return 2;
    }
    for (const Example& example : kExamples) writeExample(argv[1], example);
    return 0;
}
