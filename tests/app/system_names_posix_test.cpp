#include <gtest/gtest.h>

#include "app/job/file_name_parts.h"
#include "app/job/output_name.h"

namespace vorlanth {
namespace {

// Here "\" and ":" are characters of a name like any other.
TEST(SystemNames, ArePosixPathsInUtf8) {
  EXPECT_EQ(OutputFileName("old.photos/IMG.JPG", false), "old.photos/IMG_Ex.jpg");
  EXPECT_EQ(OutputFileName("dir.x\\scan", false), "dir_Ex.x\\scan");
  EXPECT_EQ(ExtractFileName("/home/user/a\\b:c.jpg"), "a\\b:c.jpg");
  EXPECT_EQ(TPathStyle::System().Separator, '/');
}

}  // namespace
}  // namespace vorlanth
