// Draws the editor as the README shows it into a PNG file.
//   draw_readme_picture PICTURE.png

#include <cstdio>
#include <exception>

#include "png_file.h"
#include "readme_picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_readme_picture PICTURE.png\n");
        return 2;
    }
    try {
        murik::kit::testing::savePng(murik::testing::readmePicture(), argv[1]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "draw_readme_picture: %s\n", failure.what());
        return 1;
    }
    std::printf("the editor drawn into %s\n", argv[1]);
    return 0;
}
