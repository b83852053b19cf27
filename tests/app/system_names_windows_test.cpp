#include <gtest/gtest.h>

#include "app/job/file_name_parts.h"
#include "app/job/output_name.h"

namespace vorlanth {
namespace {

// Names reach the job in UTF-8, whatever the ANSI code page: "写真" is
// "\xE5\x86\x99\xE7\x9C\x9F", none of whose bytes is a delimiter.
TEST(SystemNames, AreWindowsPathsInUtf8) {
  EXPECT_EQ(OutputFileName("C:\\old.photos\\\xE5\x86\x99\xE7\x9C\x9F.JPG", false),
            "C:\\old.photos\\\xE5\x86\x99\xE7\x9C\x9F_Ex.jpg");
  EXPECT_EQ(OutputFileName("D:old.photos/scan", false), "D:old.photos/scan_Ex");
  EXPECT_EQ(ExtractFileName("C:\\photos\\a.jpg"), "a.jpg");
  EXPECT_EQ(ExtractFileName("C:a.jpg"), "a.jpg");
  EXPECT_EQ(TPathStyle::System().Separator, '\\');
}

}  // namespace
}  // namespace vorlanth
