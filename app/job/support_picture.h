#pragma once

#include <array>
#include <cstdint>

namespace vorlanth {

inline constexpr int kSupportPictureSize = 16;

// The support button's picture, a speech bubble for the support board it
// opens: 16 x 16 pixels, rows from the top, each pixel 0xAARRGGBB with
// straight (not premultiplied) alpha. Drawn here once, so that every window
// toolkit shows the same picture.
using TSupportPicture = std::array<std::uint32_t, kSupportPictureSize * kSupportPictureSize>;
TSupportPicture SupportButtonPixels();

}  // namespace vorlanth
