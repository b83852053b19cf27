#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/file_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using test::Bytes;

// What the copies and reads of a file stream ask of a POSIX system.
class SystemCopyTest : public ::testing::Test {
 protected:
  std::string Source(const Bytes& bytes) {
    const std::string path = folder_.PathOf("source.bin");
    test::WriteFile(path, bytes);
    return path;
  }
  test::TTempFolder folder_;
};

// The kernel will not copy a range out of /proc, and sendfile cannot append:
// each time the copy goes on the slower way.
TEST_F(SystemCopyTest, WhatTheSystemRefusesIsCopiedTheNextWay) {
  std::ifstream text("/proc/version");
  const std::string version((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(version.empty());
  TFileStream proc("/proc/version", TFileMode::fmOpenRead);
  {
    TFileStream to(folder_.PathOf("version.txt"), TFileMode::fmCreate);
    EXPECT_EQ(to.CopyRangeFrom(proc, 0, static_cast<std::int64_t>(version.size())), TCopyMechanism::cmSendFile);
  }
  EXPECT_EQ(test::ReadFile(folder_.PathOf("version.txt")), test::BytesOf(version));

  const Bytes source = test::PatternBytes(300 * 1024);
  TFileStream from(Source(source), TFileMode::fmOpenRead);
  const std::string appended = folder_.PathOf("appended.bin");
  TFileStream to(::open(appended.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600), appended);
  EXPECT_EQ(to.CopyRangeFrom(from, 0, static_cast<std::int64_t>(source.size())), TCopyMechanism::cmReadWrite);
  EXPECT_EQ(test::ReadFile(appended), source);
}

// Read system calls of this process so far.
long ReadCalls() {
  std::ifstream io("/proc/self/io");
  for (std::string key; io >> key;) {
    long value = 0;
    io >> value;
    if (key == "syscr:") return value;
  }
  return -1;
}

TEST_F(SystemCopyTest, SmallReadsShareOneSystemCall) {
  const Bytes source = test::PatternBytes(20000);
  TFileStream from(Source(source), TFileMode::fmOpenRead);
  const long before = ReadCalls();
  if (before < 0) GTEST_SKIP() << "the system does not count read calls";
  Bytes read(source.size());
  for (std::uint8_t& byte : read) from.ReadBuffer(&byte, 1);
  EXPECT_LT(ReadCalls() - before, 10);
  EXPECT_EQ(read, source);
}

}  // namespace
}  // namespace vorlanth
