/*
 * Renders the editor with two fixed texts, so the picture can be repeated.
 */
#include "readme_picture.h"

#include "editor_fixture.h"

namespace murik::testing {

kit::Image readmePicture() {
    return renderedEditor("1,834 patches from Factory Library", "C:\\Users\\Musician\\Documents\\Murik Presets");
}

}  // namespace murik::testing
