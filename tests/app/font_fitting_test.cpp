/*
 * Tests FittingFontSize, which takes texts with their rooms, a largest and a smallest size and a
 * measuring function, and returns the first size, counting down from the largest, at which every
 * text fits both the width and the height of its room.
 */
#include "app/job/font_fitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlanth {
namespace {

// A font whose every character is as wide as its size and whose line is
// one pixel higher.
TTextExtent SquareCharacters(int pixels, const std::string& text) {
  // At 10 pixels "abcde" measures 50 wide and 11 high, so it exactly fills a room 50 wide.
  return {pixels * static_cast<int>(text.size()), pixels + 1};
}

TEST(FontFitting, PicksTheLargestSizeAtWhichEveryTextFitsItsRoom) {
  struct Case {
    const char* Name;
    std::vector<TTextRoom> Texts;
    int Expected;
  };
  for (const Case& c : {
           // In "the widest text decides", "abcde" is 60 wide at 12 and 55 at 11, both over 50, so
           // 10 is the answer.
           Case{"all fit at the largest", {{"ab", 30, 20}, {"abc", 40, 20}}, 12},
           Case{"the widest text decides", {{"ab", 30, 20}, {"abcde", 50, 20}}, 10},
           Case{"a text exactly as wide as its room fits", {{"abcd", 44, 20}}, 11},
           Case{"the height decides too", {{"a", 100, 10}}, 9},
           Case{"none fits: the smallest", {{"abcdefghij", 20, 20}}, 8},
           Case{"nothing to fit", {}, 12},
       }) {
    EXPECT_EQ(FittingFontSize(c.Texts, 12, 8, SquareCharacters), c.Expected) << c.Name;
  }
}

TEST(FontFitting, NoSizeOutsideTheRangeIsMeasured) {
  std::vector<int> measured;
  FittingFontSize({{"abcdefghij", 20, 20}}, 12, 8, [&](int pixels, const std::string& text) {
    measured.push_back(pixels);
    return SquareCharacters(pixels, text);
  });
  // The smallest size, 8, is returned without being measured when nothing larger fits, so 9 is the
  // last size asked for.
  EXPECT_EQ(measured, (std::vector<int>{12, 11, 10, 9}));
}

}  // namespace
}  // namespace vorlanth
