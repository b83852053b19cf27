#include <gtest/gtest.h>

#include <filesystem>

#include "app/job/process_file.h"
#include "metadata/jpeg/jpeg_head.h"
#include "tests/support/large_jpeg.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

constexpr std::int64_t kGiB = std::int64_t{1} << 30;

std::int64_t RestOffset(const std::string& fileName) {
  TFileStream file(fileName, TFileMode::fmOpenRead);
  return ReadJPEGHead(file).RestOffset;
}

// Only the head of a file passes through memory and the system copies the
// picture data, so memory stays small whatever the size, and sizes past
// 4 GiB (beyond 32-bit offsets) come through whole. The program runs in a
// process of its own, whose peak memory is its alone.
TEST(LargeFiles, AreCleanedWholeInLittleMemory) {
  test::TTempFolder folder;
  const std::string small = folder.PathOf("small.jpg");
  test::WriteFile(small, test::ReadFile(test::SamplePath("exif_only.jpg")));
  const std::int64_t removed = static_cast<std::int64_t>(
      std::filesystem::file_size(small) - std::filesystem::file_size(ProcessFile(small, false).OutputFileName));
  ASSERT_GT(removed, 0);

  for (const std::int64_t size : {5 * kGiB / 2, 4 * kGiB + 16 * 1024 * 1024}) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    const std::string source = folder.PathOf("big.jpg");
    const std::string output = folder.PathOf("big_Ex.jpg");
    test::WriteLargeJpegFile(source, "exif_only.jpg", size);
    const test::TProgramEnd end = test::RunProgram({test::CommandLineProgram(), source});
    EXPECT_EQ(end.Status, 0) << end.Err;
    EXPECT_EQ(end.Out, output + "\n");
#ifndef __SANITIZE_ADDRESS__
    // Under AddressSanitizer its shadow memory and red zones count as the
    // program's own; the plain build holds the bound.
    EXPECT_LT(end.MaxResidentKiB, 64 * 1024);
#endif
    ASSERT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(output)), size - removed);
    EXPECT_TRUE(test::HeadHoldsExif(source));
    EXPECT_FALSE(test::HeadHoldsExif(output));
    // The picture data follows the new head as it followed the old one.
    EXPECT_EQ(test::ReadFilePart(output, RestOffset(output), 4096),
              test::ReadFilePart(source, RestOffset(source), 4096));
    EXPECT_EQ(test::ReadFilePart(output, size - removed - 2, 2), test::MakeBytes({0xFF, 0xD9}));
    std::filesystem::remove(output);
    std::filesystem::remove(source);
  }
}

}  // namespace
}  // namespace vorlanth
