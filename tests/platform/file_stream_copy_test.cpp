/*
 * Checks TFileStream copies of a range under each copy mechanism, the read error a short source
 * raises, cancellation and whole-file copies. It also checks that buffered reads see later writes
 * and that a read at an offset leaves the position alone. The fixture's Source writes bytes to
 * source.bin in a temporary folder and returns its path, and each call rewrites that same file.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/scope_guard.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using test::Bytes;

// Names a mechanism for trace messages, giving "?" for any value outside the three enumerators.
const char* MechanismName(TCopyMechanism mechanism) {
  switch (mechanism) {
    case TCopyMechanism::cmInKernel:
      return "in kernel";
    case TCopyMechanism::cmSendFile:
      return "sendfile";
    case TCopyMechanism::cmReadWrite:
      return "read/write";
  }
  return "?";
}

class FileCopyTest : public ::testing::Test {
 protected:
  std::string Source(const Bytes& bytes) {
    const std::string path = folder_.PathOf("source.bin");
    test::WriteFile(path, bytes);
    return path;
  }
  test::TTempFolder folder_;
};

// Every mechanism copies the asked range after what the target holds, the
// buffered one across several of its buffers too. Windows copies every way
// through a buffer, which must do the same.
TEST_F(FileCopyTest, EachMechanismCopiesExactlyTheRange) {
  const Bytes source = test::PatternBytes(700 * 1024);
  TFileStream from(Source(source), TFileMode::fmOpenRead);
  // The ranges are: nothing at all, one byte at 5, 600 KiB from 3 (which spans several buffers),
  // and the whole 700 KiB file.
  const std::pair<std::int64_t, std::int64_t> ranges[] = {{0, 0}, {5, 1}, {3, 600 * 1024}, {0, 700 * 1024}};
  for (const TCopyMechanism mechanism :
       {TCopyMechanism::cmInKernel, TCopyMechanism::cmSendFile, TCopyMechanism::cmReadWrite}) {
    for (const auto& [offset, count] : ranges) {
      SCOPED_TRACE(std::string(MechanismName(mechanism)) + " from " + std::to_string(offset) + ", " +
                   std::to_string(count) + " bytes");
      // Every case writes the same path; the inner scope ends the target stream before ReadFile
      // reads the file back.
      const std::string path = folder_.PathOf("copy.bin");
      {
        TFileStream to(path, TFileMode::fmCreate);
        to.WriteBuffer(test::BytesOf("head"));
        to.CopyRangeFrom(from, offset, count, mechanism);
        // The copy goes after the four bytes of "head", so with count 600 * 1024 both position and
        // size are 614404.
        EXPECT_EQ(to.Position(), 4 + count);
        EXPECT_EQ(to.Size(), 4 + count);
      }
      const Bytes range(source.begin() + offset, source.begin() + offset + count);
      EXPECT_EQ(test::ReadFile(path), test::Concat({test::BytesOf("head"), range}));
    }
  }
}

// Asking for 1000 bytes from offset 10 of a 1000-byte file finds only 990. The message must name
// the quoted path and the 10 missing bytes.
TEST_F(FileCopyTest, AShortSourceRaisesAReadErrorNamingIt) {
  const std::string source = Source(test::PatternBytes(1000));
  TFileStream from(source, TFileMode::fmOpenRead);
  for (const TCopyMechanism mechanism :
       {TCopyMechanism::cmInKernel, TCopyMechanism::cmSendFile, TCopyMechanism::cmReadWrite}) {
    SCOPED_TRACE(MechanismName(mechanism));
    TFileStream to(folder_.PathOf("copy.bin"), TFileMode::fmCreate);
    try {
      to.CopyRangeFrom(from, 10, 1000, mechanism);
      ADD_FAILURE() << "copied more than the source holds";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find("\"" + source + "\""), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("10 bytes early"), std::string::npos) << e.Message();
    }
  }
}

TEST_F(FileCopyTest, ACancellationStopsTheCopy) {
  TFileStream from(Source(test::PatternBytes(4096)), TFileMode::fmOpenRead);
  TFileStream to(folder_.PathOf("copy.bin"), TFileMode::fmCreate);
  // The request is raised before the copy starts, and the guard clears it when the test ends so
  // that later tests do not see it.
  RequestCancel(TCancelRequest::crTerminate);
  TScopeGuard clear([] { ClearCancelRequest(); });
  // The copy raises ECancelled, leaves the request as it was and writes no byte to the target.
  EXPECT_THROW(to.CopyRangeFrom(from, 0, 4096), ECancelled);
  EXPECT_EQ(CancelRequest(), TCancelRequest::crTerminate);
  EXPECT_EQ(test::ReadFile(folder_.PathOf("copy.bin")), Bytes{});
}

TEST_F(FileCopyTest, AWholeFileCopyEqualsItsSource) {
  const Bytes source = test::PatternBytes(100 * 1000);
  TFileStream from(Source(source), TFileMode::fmOpenRead);
  {
    TFileStream to(folder_.PathOf("copy.bin"), TFileMode::fmCreate);
    to.CopyWholeFrom(from);
    EXPECT_EQ(to.Size(), 100 * 1000);
  }
  EXPECT_EQ(test::ReadFile(folder_.PathOf("copy.bin")), source);
}

// Reading one byte may fill a read-ahead buffer holding the old bytes 1 to 3. The write there must
// show in the next read rather than those stale bytes.
TEST_F(FileCopyTest, ReadsSeeWhatWasWrittenAfterTheReadAhead) {
  const std::string path = Source(test::PatternBytes(1000));
  TFileStream file(path, TFileMode::fmOpenReadWrite);
  std::uint8_t byte = 0;
  file.ReadBuffer(&byte, 1);
  file.WriteBuffer(test::BytesOf("new"));
  file.SetPosition(1);
  Bytes read(3);
  file.ReadBuffer(read.data(), 3);
  EXPECT_EQ(read, test::BytesOf("new"));
}

// ReadBufferAt takes 14 bytes at 70000 and leaves the position at 7, so the next ReadBuffer
// returns source[7]. At 99990 only 10 of 14 bytes exist, so it raises an EReadError naming the
// path.
TEST_F(FileCopyTest, AReadAtAnOffsetTakesExactlyItsBytesAndLeavesThePosition) {
  const Bytes source = test::PatternBytes(100000);
  const std::string path = Source(source);
  TFileStream file(path, TFileMode::fmOpenRead);
  file.SetPosition(7);
  Bytes read(14);
  file.ReadBufferAt(70000, read.data(), read.size());
  EXPECT_EQ(read, Bytes(source.begin() + 70000, source.begin() + 70014));
  EXPECT_EQ(file.Position(), 7);
  std::uint8_t next = 0;
  file.ReadBuffer(&next, 1);
  EXPECT_EQ(next, source[7]);
  try {
    file.ReadBufferAt(99990, read.data(), read.size());
    ADD_FAILURE() << "a read past the end passed";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
  }
}

}  // namespace
}  // namespace vorlanth
