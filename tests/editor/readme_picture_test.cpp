/*
 * Decodes the stored README picture and compares it with a fresh rendering, first by size and then
 * by pixels.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "editor_fixture.h"
#include "kit/png_decode.h"
#include "readme_picture.h"

namespace murik::testing {
namespace {

// A file that cannot be opened gives an empty vector, so a missing picture only shows at the size
// check.
std::vector<std::uint8_t> fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The README's picture is what the editor draws today, pixel for pixel.
TEST(ReadmePicture, IsTheEditorAsItDraws) {
    const Image picture = kit::decodePng(fileBytes(MURIK_README_PICTURE));
    const Image drawn = readmePicture();
    // The comparison below spans the drawn size, so both sizes must agree first.
    ASSERT_EQ(picture.width, drawn.width) << MURIK_README_PICTURE << " is missing or of another size";
    ASSERT_EQ(picture.height, drawn.height);
    EXPECT_EQ(differingPixels(picture, drawn, {0, 0, drawn.width, drawn.height}), 0)
        << "the editor draws otherwise than " << MURIK_README_PICTURE << ": run scripts/draw-editor-picture.sh";
}

}  // namespace
}  // namespace murik::testing
