/*
 * Checks WalkJPEGHead over a byte span and ReadJPEGHead over a stream. Each finds the segments
 * before the start of scan, with where stray bytes before each began, its offset and total size,
 * the index of the first frame header, RestOffset, the head bytes and the end of the scan header.
 * The parameterised walk cases require both entry points to agree. The refusal cases require each
 * to raise EJPEGStructureError with a fixed message. Two stream cases bound how much ReadJPEGHead
 * reads: it stops just past MaxJPEGHeadSize, and it reads a small head of a large file in one 64
 * KiB block.
 */
#include "metadata/jpeg/jpeg_head.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "metadata/core/exceptions.h"
#include "metadata/core/messages.h"
#include "tests/support/jpeg_bytes.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;

// strayStart equals offset when nothing lies between the previous segment and this one. It is
// smaller when fill or stray bytes come first.
struct TWalked {
  int marker;
  std::int64_t strayStart;
  std::int64_t offset;
  std::uint32_t totalSize;
  bool operator==(const TWalked&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TWalked& w) {
  return out << "{marker " << w.marker << ", stray " << w.strayStart << ", offset " << w.offset << ", total "
             << w.totalSize << "}";
}

// Projects the head's segments into comparable, printable values.
std::vector<TWalked> Segments(const TJPEGHead& head) {
  std::vector<TWalked> walked;
  for (const auto& s : head.Segments) walked.push_back({s.Marker, s.StrayStart, s.Offset, s.TotalSize});
  return walked;
}

// 13 bytes: marker, length word and the data SOFData gives for an 8x8 picture.
Bytes Frame() { return SegmentBytes(0xC0, SOFData(8, 8)); }
// The SOS segment is 4 + 6 = 10 bytes, followed by two bytes of scan data and EOI.
Bytes Scan() { return Concat({SegmentBytes(0xDA, MakeBytes({1, 1, 0, 0, 0x3F, 0})), MakeBytes({0x12, 0x34}), EOI()}); }
// An APP0 whose length word counts one byte less than it holds: its last byte
// stands where the next marker should.
Bytes ShortAPP0() {
  // 14 data bytes give a length word of 16, written big-endian at indices 2 and 3.
  Bytes segment = SegmentBytes(0xE0, BytesOf("JFIF\0\1\1\0\0\1\0\1\0\0"sv));
  // Lowers the low byte of the length word from 16 to 15. The counted segment then ends one byte
  // early, and its last byte is left as stray.
  --segment[3];
  return segment;
}

struct TWalkCase {
  const char* name;
  Bytes file;
  std::vector<TWalked> segments;
  std::int64_t restOffset;
  // Index into the walked segments of the first frame header, not a byte offset. For example, it
  // is 2 when two segments precede the SOF.
  std::optional<std::size_t> frameHeader;
};
void PrintTo(const TWalkCase& c, std::ostream* out) { *out << c.name; }

class JPEGHeadWalk : public testing::TestWithParam<TWalkCase> {};

TEST_P(JPEGHeadWalk, FindsTheSegmentsADecoderReads) {
  const TWalkCase& c = GetParam();
  const TJPEGHead head = WalkJPEGHead(c.file);
  EXPECT_EQ(Segments(head), c.segments);
  // RestOffset is the end of the last segment before the scan. In StuffedZeroIsStray the Frame
  // ends at 15, so RestOffset is 15, although the stray FF 00 55 pushes the SOS to 18.
  EXPECT_EQ(head.RestOffset, c.restOffset);
  EXPECT_EQ(head.FrameHeader, c.frameHeader);
  EXPECT_EQ(head.Bytes, Bytes(c.file.begin(), c.file.begin() + c.restOffset));
  // Every case's scan header is Scan()'s: 10 bytes from its 0xFF.
  EXPECT_EQ(head.ScanHeaderEnd, head.ScanOffset + 10);
  // The walk needs no byte past the scan header.
  EXPECT_EQ(Segments(WalkJPEGHead(std::span(c.file).first(static_cast<std::size_t>(head.ScanHeaderEnd)))), c.segments);

  // The stream path must yield the same segments, head bytes and scan-header end as the span path.
  TMemoryStream stream(c.file);
  const TJPEGHead read = ReadJPEGHead(stream);
  EXPECT_EQ(Segments(read), c.segments);
  EXPECT_EQ(read.Bytes, head.Bytes);
  EXPECT_EQ(read.ScanHeaderEnd, head.ScanHeaderEnd);
}

// Offsets: SOI 0-1; the short APP0 2-18, of which its length word counts
// 17 bytes, so 19 is stray; Frame() is 13 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, JPEGHeadWalk,
    testing::Values(
        TWalkCase{"Plain", Concat({SOI(), Frame(), Scan()}), {{0xC0, 2, 2, 13}}, 15, 0},
        TWalkCase{"StrayByteAfterShortAPP0",
                  Concat({SOI(), ShortAPP0(), SegmentBytes(0xE1, BytesOf("Exif\0\0II"sv)), Frame(), Scan()}),
                  {{0xE0, 2, 2, 17}, {0xE1, 19, 20, 12}, {0xC0, 32, 32, 13}},
                  45,
                  2},
        TWalkCase{"FillBytesAfterSOI", Concat({SOI(), Bytes(94, 0xFF), Frame(), Scan()}), {{0xC0, 2, 96, 13}}, 109, 0},
        TWalkCase{"StuffedZeroIsStray",
                  Concat({SOI(), Frame(), MakeBytes({0xFF, 0x00, 0x55}), Scan()}),
                  {{0xC0, 2, 2, 13}},
                  15,
                  0},
        TWalkCase{"StrayAndFillBytesBeforeScan",
                  Concat({SOI(), Frame(), MakeBytes({0x00, 0xFF, 0xFF}), Scan()}),
                  {{0xC0, 2, 2, 13}},
                  15,
                  0},
        TWalkCase{"StandaloneMarkersBeforeScan",
                  Concat({SOI(), MakeBytes({0xFF, 0xD0}), MakeBytes({0xFF, 0x01}), Frame(), Scan()}),
                  {{0xD0, 2, 2, 2}, {0x01, 4, 4, 2}, {0xC0, 6, 6, 13}},
                  19,
                  2},
        TWalkCase{
            "ArithmeticFrameHeader",
            Concat({SOI(), SegmentBytes(0xCC, MakeBytes({0, 1, 0x10})), SegmentBytes(0xC9, SOFData(8, 8)), Scan()}),
            {{0xCC, 2, 2, 7}, {0xC9, 9, 9, 13}},
            22,
            1},
        TWalkCase{"FirstOfTwoFrameHeaders",
                  Concat({SOI(), SegmentBytes(0xC2, SOFData(8, 8)), Frame(), Scan()}),
                  {{0xC2, 2, 2, 13}, {0xC0, 15, 15, 13}},
                  28,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

struct TRefusal {
  const char* name;
  Bytes file;
  std::string message;
};
void PrintTo(const TRefusal& c, std::ostream* out) { *out << c.name; }

class JPEGHeadRefusal : public testing::TestWithParam<TRefusal> {};

TEST_P(JPEGHeadRefusal, SaysWhyInPlainWords) {
  const TRefusal& c = GetParam();
  // Every file is tried through both entry points. The stream is built either way but used only by
  // ReadJPEGHead.
  for (const bool fromStream : {false, true}) {
    SCOPED_TRACE(fromStream ? "ReadJPEGHead" : "WalkJPEGHead");
    try {
      TMemoryStream stream(c.file);
      // Both branches return a TJPEGHead, which is discarded; only the exception matters.
      fromStream ? ReadJPEGHead(stream) : WalkJPEGHead(c.file);
      ADD_FAILURE() << "no refusal";
    } catch (const EJPEGStructureError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// Builds the refusal message for a file recognised as another format.
std::string LooksLike(const char* kind) { return "not a JPEG file (it looks like "s + kind + ")"; }
// An ftyp box: a 4-byte size, the type, the major brand, a zero minor version and the compatible
// brands. The size is 16 + the brand bytes, for example 24 for "mif1heic". Sixteen zero bytes
// follow as padding after the box.
Bytes IsoMedia(std::string_view major, std::string_view compatible) {
  const auto size = static_cast<int>(16 + compatible.size());
  return Concat({MakeBytes({0, 0, 0, size}), BytesOf("ftyp"), BytesOf(major), MakeBytes({0, 0, 0, 0}),
                 BytesOf(compatible), Bytes(16, 0)});
}

// Drops the last count bytes to cut a file mid-structure. count must not exceed the size.
Bytes WithoutLast(Bytes bytes, std::size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JPEGHeadRefusal,
    testing::Values(
        TRefusal{"Empty", {}, "empty file"},
        TRefusal{"PNG", Concat({BytesOf("\x89PNG\r\n\x1A\n"sv), Bytes(20, 0)}), LooksLike("a PNG image")},
        TRefusal{"GIF", BytesOf("GIF89a\x10\0\x10\0"sv), LooksLike("a GIF image")},
        TRefusal{"WebP", BytesOf("RIFF\x24\0\0\0WEBPVP8 "sv), LooksLike("a WebP image")},
        TRefusal{"HEIC", IsoMedia("heic", "mif1heic"), LooksLike("a HEIC image")},
        TRefusal{"HEIFWithAVIFBrand", IsoMedia("mif1", "mif1avifmiaf"), LooksLike("an AVIF image")},
        TRefusal{"AVIF", IsoMedia("avif", "avifmif1"), LooksLike("an AVIF image")},
        TRefusal{"TIFFLittleEndian", BytesOf("II*\0\x08\0\0\0"sv), LooksLike("a TIFF image")},
        TRefusal{"TIFFBigEndian", BytesOf("MM\0*\0\0\0\x08"sv), LooksLike("a TIFF image")},
        TRefusal{"BMP", Concat({BytesOf("BM"), Bytes(52, 0)}), LooksLike("a BMP image")},
        TRefusal{"PDF", BytesOf("%PDF-1.7\n"), LooksLike("a PDF document")},
        TRefusal{"Text", BytesOf("hello, world"), "not a JPEG file"},
        TRefusal{"OneByte", MakeBytes({0xFF}), "not a JPEG file"},
        TRefusal{"CutInsideASegment", WithoutLast(Concat({SOI(), SegmentBytes(0xE1, Bytes(40, 1))}), 5),
                 "the file ends inside its header"},
        TRefusal{"CutInsideALengthField", Concat({SOI(), MakeBytes({0xFF, 0xE0, 0x00})}),
                 "the file ends inside its header"},
        TRefusal{"LengthWordBelowTwo", Concat({SOI(), MakeBytes({0xFF, 0xE0, 0x00, 0x01}), Frame(), Scan()}),
                 "a part of its header has a length too small to be one"},
        TRefusal{"NoFrameHeader", Concat({SOI(), SegmentBytes(0xC4, Bytes(20, 0)), Scan()}),
                 "no frame header before the picture data"},
        TRefusal{"EOIBeforeAnyScan", Concat({SOI(), Frame(), EOI(), Scan()}), "no picture data (no start of scan)"},
        TRefusal{"EndsBetweenSegments", Concat({SOI(), Frame()}), "no picture data (no start of scan)"},
        TRefusal{"EndsInStrayBytes", Concat({SOI(), Frame(), MakeBytes({1, 2, 0xFF})}),
                 "no picture data (no start of scan)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of the given size whose bytes are made as they are read: SOI, then
// APP2 segments of the greatest length, one after another for ever. It
// counts how far it was read.
class TEndlessSegmentsStream : public TStream {
 public:
  // The size can far exceed memory, since nothing is stored.
  explicit TEndlessSegmentsStream(std::int64_t size) : FSize(size) {}

  std::size_t Read(void* buffer, std::size_t count) override {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t passed = 0;
    // Stops at FSize, so a read near the end passes fewer bytes than asked.
    for (; passed < count && FPosition < FSize; ++passed, ++FPosition) out[passed] = ByteAt(FPosition);
    // Records the furthest position any read reached. Seeks alone do not move it.
    FFurthest = std::max(FFurthest, FPosition);
    return passed;
  }
  // The stream is read-only: writes pass nothing and SetSize is ignored.
  std::size_t Write(const void*, std::size_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
    return SeekKeptPosition(FPosition, offset, origin);
  }
  std::int64_t Size() override { return FSize; }
  void SetSize(std::int64_t) override {}
  std::int64_t Furthest() const { return FFurthest; }

 private:
  // After SOI, the pattern repeats every 65537 bytes: FF E2 and the length word FF FF (65535),
  // then 65533 zero data bytes. The total 2 + 65535 equals the period, so position 2 + 65537 =
  // 65539 is the next FF.
  static std::uint8_t ByteAt(std::int64_t position) {
    if (position < 2) return position == 0 ? 0xFF : 0xD8;
    constexpr std::uint8_t kHeader[4] = {0xFF, 0xE2, 0xFF, 0xFF};
    const std::int64_t within = (position - 2) % 65537;
    return within < 4 ? kHeader[within] : 0;
  }

  std::int64_t FSize;
  std::int64_t FPosition = 0;
  std::int64_t FFurthest = 0;
};

TEST(JPEGHeadRead, RefusesAHeadOverTheBoundWithoutReadingFurther) {
  // 2^40 bytes, so reading to the end would never finish.
  TEndlessSegmentsStream stream(std::int64_t{1} << 40);
  try {
    ReadJPEGHead(stream);
    ADD_FAILURE() << "no refusal";
  } catch (const EJPEGStructureError& e) {
    EXPECT_EQ(e.Message(), messages::SHeadTooLarge);
  }
  // The read must pass the bound yet overrun it by at most a marker and length word (4 bytes) plus
  // one greatest length word (65535) of data.
  EXPECT_GT(stream.Furthest(), MaxJPEGHeadSize);
  EXPECT_LE(stream.Furthest(), MaxJPEGHeadSize + 4 + 65535);
}

// Memory must not grow with the file: a small head of a huge file is read in
// the first block.
TEST(JPEGHeadRead, ReadsOnlyTheFirstBlockOfALargeFileWithASmallHead) {
  // 2 + 13 + 14 = 29 bytes of head, followed by 4 MiB of filler.
  const Bytes head = Concat({SOI(), Frame(), Scan()});
  TMemoryStream stream(Concat({head, Bytes(4 << 20, 0x5A)}));
  // Passes reads through to the wrapped stream and sums the bytes actually delivered.
  class TCountingStream : public TStream {
   public:
    explicit TCountingStream(TStream& inner) : FInner(inner) {}
    std::size_t Read(void* buffer, std::size_t count) override {
      const std::size_t passed = FInner.Read(buffer, count);
      FRead += passed;
      return passed;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override { return FInner.Seek(offset, origin); }
    void SetSize(std::int64_t) override {}
    std::size_t FRead = 0;

   private:
    TStream& FInner;
  } counting(stream);
  const TJPEGHead read = ReadJPEGHead(counting);
  // The head ends after the SOI and the 13-byte frame.
  EXPECT_EQ(read.RestOffset, 15);
  // Exactly one 64 KiB block is read, though the file is over 4 MiB.
  EXPECT_EQ(counting.FRead, 64u * 1024);
}

}  // namespace
}  // namespace vorlanth
