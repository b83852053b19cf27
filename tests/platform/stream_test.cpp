/*
 * Exercises the in-memory and file-backed streams through the same calls for position, size, exact
 * reads and copies. The exact calls (ReadBuffer, TakeBytes, CopyFrom) raise EReadError when fewer
 * bytes remain, while Read returns a short count. Writing or sizing past the end fills the gap
 * with zeros. Each file test gets a fresh temporary folder from the fixture and checks open
 * errors, 64-bit positions, UTF-8 names and sharing a file with other openers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::MakeBytes;

TEST(MemoryStream, WritePastEndLengthensWithZeros) {
  TMemoryStream stream;
  stream.SetPosition(3);
  // Position 3 on an empty stream lies past its end, so this write fills bytes 0 to 2 with zeros,
  // giving size 5, and leaves the position just after the two written bytes.
  stream.WriteBuffer(MakeBytes({7, 8}));
  EXPECT_EQ(stream.Bytes(), MakeBytes({0, 0, 0, 7, 8}));
  EXPECT_EQ(stream.Position(), 5);
}

TEST(MemoryStream, ExactReadPastEndRaisesReadError) {
  TMemoryStream stream(MakeBytes({1, 2, 3}));
  std::uint8_t buffer[4];
  // Only three bytes are there, so an exact read of four raises instead of returning a short
  // count.
  EXPECT_THROW(stream.ReadBuffer(buffer, 4), EReadError);
  // SetPosition(-2) does not raise by itself; only the exact read from that position does.
  stream.SetPosition(-2);
  EXPECT_THROW(stream.ReadBuffer(buffer, 1), EReadError);
  stream.SetPosition(10);
  // Past the end, plain Read reports 0 bytes instead of raising.
  EXPECT_EQ(stream.Read(buffer, 1), 0u);
}

TEST(MemoryStream, SetSizeCutsAndKeepsPositionInside) {
  TMemoryStream stream(MakeBytes({1, 2, 3, 4}));
  stream.Seek(0, TSeekOrigin::soEnd);
  // Position 4 (the old end) lies beyond the new size of 2, so SetSize pulls the position back to
  // 2.
  stream.SetSize(2);
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_EQ(stream.Bytes(), MakeBytes({1, 2}));
}

TEST(Stream, TakeBytesUsesMemoryInPlaceAndAdvances) {
  TMemoryStream stream(MakeBytes({1, 2, 3, 4, 5}));
  stream.SetPosition(1);
  Bytes scratch;
  // TakeBytes returns a view of bytes 1 to 3 straight from the stream's own memory and leaves
  // scratch unfilled, moving the position from 1 to 4.
  const auto taken = TakeBytes(stream, 3, scratch);
  EXPECT_EQ(taken.data(), stream.Memory() + 1);
  EXPECT_TRUE(scratch.empty());
  EXPECT_EQ(stream.Position(), 4);
  // Only one byte remains after position 4, so asking for 2 raises.
  EXPECT_THROW(TakeBytes(stream, 2, scratch), EReadError);
}

TEST(Stream, CopyFromCopiesExactCountOrRaises) {
  TMemoryStream source(MakeBytes({1, 2, 3, 4, 5}));
  TMemoryStream dest;
  source.SetPosition(1);
  dest.CopyFrom(source, 3);
  EXPECT_EQ(dest.Bytes(), MakeBytes({2, 3, 4}));
  // After the first copy the source stands at 4 with one byte left, so two more cannot be copied.
  EXPECT_THROW(dest.CopyFrom(source, 2), EReadError);
}

class FileStreamTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return folder_.PathOf(name); }
  test::TTempFolder folder_;
};

TEST_F(FileStreamTest, WritesReadsSeeksAndCuts) {
  {
    TFileStream file(PathOf("a.bin"), TFileMode::fmCreate);
    file.WriteBuffer(MakeBytes({1, 2, 3, 4, 5, 6}));
    // Cuts the six written bytes to the first four, so in the reopened file Seek(-2, end) lands on
    // the 3.
    file.SetSize(4);
    EXPECT_EQ(file.Size(), 4);
  }
  TFileStream file(PathOf("a.bin"), TFileMode::fmOpenRead);
  file.Seek(-2, TSeekOrigin::soEnd);
  std::uint8_t buffer[2];
  file.ReadBuffer(buffer, 2);
  EXPECT_EQ(buffer[0], 3);
  EXPECT_EQ(buffer[1], 4);
  // The two-byte read left the position at the end.
  EXPECT_THROW(file.ReadBuffer(buffer, 1), EReadError);
}

TEST_F(FileStreamTest, CopyBetweenFileStreamsInBlocks) {
  Bytes big(600 * 1024);
  // Each byte is i*31 cut to 8 bits, so consecutive bytes always differ and a dropped or repeated
  // stretch is unlikely to compare equal.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31);
  TMemoryStream(big).SaveToFile(PathOf("big.bin"));
  {
    TFileStream in(PathOf("big.bin"), TFileMode::fmOpenRead);
    TFileStream out(PathOf("copy.bin"), TFileMode::fmCreate);
    // Copies the whole source, in.Size() bytes from its start, in a single call.
    out.CopyFrom(in, in.Size());
  }
  TMemoryStream copy;
  copy.LoadFromFile(PathOf("copy.bin"));
  EXPECT_EQ(copy.Bytes(), big);
}

TEST_F(FileStreamTest, OpenErrorsNameTheFile) {
  const std::string missing = PathOf("missing.jpg");
  try {
    TFileStream file(missing, TFileMode::fmOpenRead);
    FAIL() << "opening a missing file succeeded";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find(missing), std::string::npos) << e.Message();
  }
  // A folder cannot be opened for reading as a file, and no file can be created in a folder that
  // does not exist; each case raises its own error type.
  EXPECT_THROW(TFileStream(folder_.Path().string(), TFileMode::fmOpenRead), EFOpenError);
  EXPECT_THROW(TFileStream((folder_.Path() / "no" / "x").string(), TFileMode::fmCreate), EFCreateError);
}

TEST_F(FileStreamTest, LengthensWithZerosBySetSizeAndByWritingPastTheEnd) {
  {
    TFileStream file(PathOf("grow.bin"), TFileMode::fmCreate);
    file.WriteBuffer(MakeBytes({1}));
    // Growing from 1 to 3 bytes adds two zeros. The write at position 5 then adds zeros at 3 and 4
    // and the 6, for a size of 6.
    file.SetSize(3);
    file.SetPosition(5);
    file.WriteBuffer(MakeBytes({6}));
    EXPECT_EQ(file.Size(), 6);
  }
  EXPECT_EQ(test::ReadFile(PathOf("grow.bin")), MakeBytes({1, 0, 0, 0, 0, 6}));
}

// Positions past 4 GiB need all 64 bits on every system. The file is sparse
// where the file system allows it, as ext4 and tmpfs do.
TEST_F(FileStreamTest, ReadsAndWritesPastFourGibibytes) {
  // kFar is 2^32 + 5. Its low 32 bits are just 5, which is why the last check reads position 5.
  constexpr std::int64_t kFar = (std::int64_t{1} << 32) + 5;
  {
    TFileStream file(PathOf("far.bin"), TFileMode::fmCreate);
    file.SetSize(kFar + 2);
    file.SetPosition(kFar);
    file.WriteBuffer(MakeBytes({7, 8}));
  }
  TFileStream file(PathOf("far.bin"), TFileMode::fmOpenRead);
  EXPECT_EQ(file.Size(), kFar + 2);
  std::uint8_t buffer[3];
  // From size kFar+2, Seek(-3, end) lands at kFar-1: one never-written zero byte, then the 7 and
  // the 8.
  file.Seek(-3, TSeekOrigin::soEnd);
  file.ReadBuffer(buffer, 3);
  EXPECT_EQ(Bytes(buffer, buffer + 3), MakeBytes({0, 7, 8}));
  file.SetPosition(5);
  file.ReadBuffer(buffer, 1);
  EXPECT_EQ(buffer[0], 0) << "a write that lost the high half of its position lands at 5";
}

// Names are UTF-8 on every system; the folder's listing, read without our
// streams, shows whether the name reached the file system intact.
TEST_F(FileStreamTest, NamesAreUtf8) {
  const std::string name = "f\xC3\xBCr \xE5\xB1\xB1\xE7\x94\xB0 \xF0\x9F\x93\xB7.jpg";  // "für 山田 📷.jpg"
  const std::string fileName = folder_.Path().string() + "/" + name;
  {
    TFileStream file(fileName, TFileMode::fmCreateNew);
    file.WriteBuffer(MakeBytes({1, 2, 3}));
  }
  std::vector<std::string> listed;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    // u8string gives the name converted to UTF-8 whatever narrow encoding the system uses, so the
    // comparison does not depend on the locale.
    const std::u8string listedName = entry.path().filename().u8string();
    listed.emplace_back(listedName.begin(), listedName.end());
  }
  EXPECT_EQ(listed, std::vector<std::string>{name});
  EXPECT_EQ(TFileStream(fileName, TFileMode::fmOpenRead).Size(), 3);
  // fmCreateNew refuses a name that already exists.
  EXPECT_THROW(TFileStream(fileName, TFileMode::fmCreateNew), EFCreateError);
}

// Another stream, or another program, may write, rename and delete a file
// that a stream holds open; the open stream sees what was written.
TEST_F(FileStreamTest, AnOpenFileMayBeWrittenRenamedAndDeletedByOthers) {
  test::WriteFile(PathOf("open.bin"), MakeBytes({1, 2, 3}));
  TFileStream reader(PathOf("open.bin"), TFileMode::fmOpenRead);
  {
    TFileStream writer(PathOf("open.bin"), TFileMode::fmOpenReadWrite);
    writer.WriteBuffer(MakeBytes({9}));
  }
  std::uint8_t first = 0;
  // The reader was opened before the writer, yet it sees the 9 written through the other handle.
  reader.ReadBuffer(&first, 1);
  EXPECT_EQ(first, 9);
  // The reader still holds the file open while it is renamed and then removed.
  EXPECT_NO_THROW(std::filesystem::rename(PathOf("open.bin"), PathOf("moved.bin")));
  EXPECT_NO_THROW(std::filesystem::remove(PathOf("moved.bin")));
}

}  // namespace
}  // namespace vorlanth
