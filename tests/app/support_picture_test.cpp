#include "app/job/support_picture.h"

#include <gtest/gtest.h>

#include <utility>

namespace vorlanth {
namespace {

TEST(SupportPicture, IsABlueBubbleWithThreeWhiteDotsOnATransparentGround) {
  const TSupportPicture pixels = SupportButtonPixels();
  const auto at = [&](int x, int y) { return pixels[y * kSupportPictureSize + x]; };
  // The corners beside the bubble's rounded ones, and beside its tail.
  for (const auto& [x, y] : {std::pair{0, 0}, {15, 0}, {15, 15}, {12, 14}, {0, 15}}) {
    EXPECT_EQ(at(x, y) >> 24, 0u) << x << "," << y;
  }
  EXPECT_EQ(at(8, 1), 0xff1f4e9au);   // the outline along the top
  EXPECT_EQ(at(8, 3), 0xff3a7bd5u);   // the fill below it
  EXPECT_EQ(at(3, 13), 0xff1f4e9au);  // the tail, outlined
  for (const int x : {4, 8, 11}) EXPECT_EQ(at(x, 6), 0xffffffffu) << x;
  // Below the dots the fill shows again.
  EXPECT_EQ(at(8, 8), 0xff3a7bd5u);
}

}  // namespace
}  // namespace vorlanth
