#include "app/job/spooled_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/exceptions.h"
#include "tests/support/bytes.h"

namespace vorlanth {
namespace {

using test::Bytes;

// A source read once, as a pipe gives it: a few bytes a read, never a seek.
class TTrickleSource : public TStream {
 public:
  explicit TTrickleSource(Bytes bytes) : FBytes(std::move(bytes)) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    const std::size_t passed = std::min({count, std::size_t{7}, FBytes.size() - FPosition});
    std::memcpy(buffer, FBytes.data() + FPosition, passed);
    FPosition += passed;
    ++Reads;
    return passed;
  }
  std::size_t Write(const void*, std::size_t) override { throw EWriteError(); }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
    if (origin != TSeekOrigin::soCurrent || offset != 0) throw EReadError("a pipe cannot seek");
    return static_cast<std::int64_t>(FPosition);
  }
  void SetSize(std::int64_t) override { throw EWriteError(); }

  std::size_t Reads = 0;

 private:
  Bytes FBytes;
  std::size_t FPosition = 0;
};

Bytes ReadAt(TStream& stream, std::int64_t offset, std::size_t count) {
  Bytes bytes(count);
  stream.SetPosition(offset);
  bytes.resize(stream.Read(bytes.data(), count));
  return bytes;
}

// Whatever order a reader asks in, each byte comes from where the source
// gave it, the source is read once and in order, and the size is known
// once the source has ended.
TEST(SpooledInput, GivesEveryByteAgainInAnyOrderWhileTheSourceIsReadOnce) {
  const Bytes bytes = test::PatternBytes(300000);
  TTrickleSource source(bytes);
  TSpooledInput input(source);
  const auto expected = [&](std::size_t offset, std::size_t count) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), offset + count)));
  };
  EXPECT_EQ(ReadAt(input, 0, 5), expected(0, 5));
  EXPECT_EQ(ReadAt(input, 1000, 20), expected(1000, 7)) << "a read gives what the source gave at once";
  EXPECT_EQ(ReadAt(input, 3, 500), expected(3, 500)) << "back over what was taken";
  EXPECT_GT(input.Size(), std::int64_t{1} << 40) << "not known before the source has ended";
  EXPECT_FALSE(input.Ended());
  const std::size_t readsBefore = source.Reads;
  input.ReadToEnd();
  EXPECT_TRUE(input.Ended());
  EXPECT_GT(source.Reads, readsBefore);
  EXPECT_EQ(input.Size(), static_cast<std::int64_t>(bytes.size()));
  const std::size_t readsAtEnd = source.Reads;
  EXPECT_EQ(ReadAt(input, 0, bytes.size() + 10), bytes);
  EXPECT_EQ(ReadAt(input, 299990, 100), expected(299990, 100));
  EXPECT_EQ(ReadAt(input, 400000, 10), Bytes{});
  EXPECT_EQ(source.Reads, readsAtEnd) << "the source is never read again";
  EXPECT_THROW(input.Write(bytes.data(), 1), EWriteError);
}

}  // namespace
}  // namespace vorlanth
