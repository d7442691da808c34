#pragma once
// Texts carried inside the preset's parameters: the export folder and the preset name.

#include <string_view>

#include "convert/parameter_image.h"

namespace murik {

struct TextRange {
    int first;  // first parameter
    int count;  // parameters cleared; at most count - 1 characters are stored, so the last stays 0
};

inline constexpr TextRange kFolderText{128, 80};
inline constexpr TextRange kNameText{210, 28};

// (d + 0.5) x 1/255.99 in single precision, d being the byte when it lies in 0x20 to 0x7F and 0
// for every other byte, so even an unprintable character is stored as a small non-zero value.
float encodedCharacter(unsigned char byte);

// Clears the range, then stores the first count - 1 bytes of the text at most.
void encodeText(ParameterImage& image, TextRange range, std::string_view text);

}  // namespace murik
