#include "platform/output_file.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "tests/support/bytes.h"
#include "tests/support/safe_save.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::BytesOf;
using test::ReadFile;
using test::WriteFile;

// Whether the system built for can make a file without a name (Linux can);
// elsewhere every output file is named as a temporary file until Commit.
#ifdef _WIN32
constexpr bool kNamelessFiles = false;
#else
constexpr bool kNamelessFiles = true;
#endif

// What an output file does on every system, with each way of hiding it.
class OutputFileTest : public ::testing::TestWithParam<TOutputHiding> {
 protected:
  test::TTempFolder folder_;
  std::string photo_ = folder_.PathOf("photo.jpg");
};

// Until it is named the new file has no name, or one that says what it is.
TEST_P(OutputFileTest, TheFileIsHiddenUntilItIsComplete) {
  TOutputFile output(photo_, 0666, GetParam());
  output.Stream().WriteBuffer(BytesOf("half a photo"));
  const std::vector<std::string> whileWritten = folder_.Names();
  if (GetParam() == TOutputHiding::ohWithoutNameWherePossible && kNamelessFiles) {
    EXPECT_EQ(whileWritten, std::vector<std::string>{});
  } else {
    ASSERT_EQ(whileWritten.size(), 1u);
    EXPECT_TRUE(whileWritten[0].starts_with(".photo.jpg.vorlanth-")) << whileWritten[0];
  }
  output.Commit();
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"photo.jpg"});
  EXPECT_EQ(ReadFile(photo_), BytesOf("half a photo"));
}

TEST_P(OutputFileTest, FailingWriterLeavesTheOriginalAndNoTemporaryFile) {
  const Bytes original = test::PatternBytes(5000);
  WriteFile(photo_, original);
  const auto failHalfway = [](TStream& output) {
    output.WriteBuffer(test::PatternBytes(3000));
    throw EWriteError();
  };
  EXPECT_THROW(test::SaveFileSafely(photo_, failHalfway, GetParam()), EWriteError);
  EXPECT_EQ(ReadFile(photo_), original);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"photo.jpg"});

  const std::string fresh = folder_.PathOf("fresh_Ex.jpg");
  EXPECT_THROW(test::SaveFileSafely(fresh, failHalfway, GetParam()), EWriteError);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"photo.jpg"});
}

TEST_P(OutputFileTest, LongestNamesStillFindRoomForTheTemporaryFile) {
  // 253 bytes of a 255-byte limit: the temporary name must be cut, between
  // two characters of the name.
  std::string name;
  for (int i = 0; i < 83; ++i) name += "\xE5\x86\x99";  // 写
  name += ".jpg";
  test::SaveFileSafely(folder_.PathOf(name), test::Writing(BytesOf("cleaned")), GetParam());
  EXPECT_EQ(ReadFile(folder_.PathOf(name)), BytesOf("cleaned"));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Hidings, OutputFileTest,
                         testing::Values(TOutputHiding::ohWithoutNameWherePossible, TOutputHiding::ohTemporaryName),
                         [](const testing::TestParamInfo<TOutputHiding>& info) {
                           return info.param == TOutputHiding::ohTemporaryName ? "TemporaryName" : "WithoutName";
                         });

}  // namespace
}  // namespace vorlanth
