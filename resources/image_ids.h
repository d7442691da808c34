#pragma once
// The ids of the editor's images, as images.rc binds them.

namespace murik::resources {

inline constexpr int kBackgroundImage = 10000;  // 600 x 400
inline constexpr int kButtonImage = 10001;      // 20 x 40: released above, pressed below
inline constexpr int kHelpImage = 10002;        // 20 x 40: the same glyph twice

}  // namespace murik::resources
