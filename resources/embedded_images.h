#pragma once
// The editor's PNG images compiled into the program, for builds without Windows resources.

#include <cstdint>
#include <span>

namespace murik::resources {

struct EmbeddedImage {
    int id;
    std::span<const std::uint8_t> bytes;
};

// Every image images.rc lists, generated from it at build time.
std::span<const EmbeddedImage> embeddedImages();

// The PNG bytes of one id; empty when there is none.
std::span<const std::uint8_t> embeddedPng(int id);

}  // namespace murik::resources
