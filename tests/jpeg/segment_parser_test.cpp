/*
 * Checks EnumerateJPEGSegments, which walks from the stream's current position. The parser it
 * returns yields, through MoveNext then Current, only the requested markers, each with its offset,
 * data offset, total size and data. Also checks JPEGDataLength, which measures the JPEG from the
 * current position and restores that position, and the SOF width and height readers. A stream
 * without SOI raises EInvalidJPEGHeader, and one that ends early raises EReadError.
 */
#include "metadata/jpeg/segment_parser.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "tests/support/jpeg_bytes.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;

struct Found {
  int marker;
  std::int64_t offset;
  std::uint32_t totalSize;
  bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << "{marker " << f.marker << ", offset " << f.offset << ", total " << f.totalSize << "}";
}

// Collects every requested segment into comparable values.
std::vector<Found> Walk(TStream& stream, const TJPEGMarkerSet& markers) {
  std::vector<Found> found;
  for (const auto& segment : EnumerateJPEGSegments(stream, markers)) {
    found.push_back({segment->Marker(), segment->Offset(), segment->TotalSize()});
  }
  return found;
}

// SOI, APP0, APP1, SOS header, three bytes of scan data, EOI.
Bytes SmallJpeg() {
  // Offsets: SOI 0-1, APP0 2-9, APP1 10-19, SOS 20-25, scan data 26-28, EOI 29-30, 31 bytes in
  // all.
  return Concat({SOI(), SegmentBytes(0xE0, BytesOf("JFIF")), SegmentBytes(0xE1, BytesOf("Exif\0\0"sv)),
                 SegmentBytes(0xDA, MakeBytes({1, 2})), MakeBytes({0x12, 0x34, 0x56}), EOI()});
}

TEST(SegmentParser, ReportsOnlyRequestedMarkersWithTheirData) {
  TMemoryStream stream(SmallJpeg());
  const auto parser = EnumerateJPEGSegments(stream, {JPEGMarker::APP1});
  // MoveNext must be called before Current. The APP1's data starts 4 bytes after its marker, at
  // 14, and 6 data bytes give a total of 10.
  ASSERT_TRUE(parser->MoveNext());
  const auto segment = parser->Current();
  EXPECT_EQ(segment->Marker(), JPEGMarker::APP1);
  EXPECT_EQ(segment->Offset(), 10);
  EXPECT_EQ(segment->DataOffset(), 14);
  EXPECT_EQ(segment->TotalSize(), 10u);
  EXPECT_EQ(segment->Data().Bytes(), BytesOf("Exif\0\0"sv));
  EXPECT_EQ(segment->Data().Position(), 0);
  // Only APP1 was requested, so nothing follows it.
  EXPECT_FALSE(parser->MoveNext());
}

TEST(SegmentParser, FillBytesBelongToNoSegment) {
  TMemoryStream stream(Concat(
      {SOI(), MakeBytes({0xFF, 0xFF}), SegmentBytes(0xE1, MakeBytes({9})), SegmentBytes(0xDA, {}), MakeBytes({0})}));
  // The FF FF fill sits at 2-3, so the APP1 is reported at its own marker, 4, with total 5.
  EXPECT_EQ(Walk(stream, {JPEGMarker::APP1}), (std::vector<Found>{{0xE1, 4, 5}}));
}

TEST(SegmentParser, FindsEOIInScanDataWhenRequested) {
  const Bytes jpeg = SmallJpeg();
  TMemoryStream stream(jpeg);
  const auto eoi = static_cast<std::int64_t>(jpeg.size() - 2);
  // EOI lies past the scan data, so the walk must search into the scan to report it.
  EXPECT_EQ(Walk(stream, {JPEGMarker::EOI}), (std::vector<Found>{{0xD9, eoi, 2}}));
}

TEST(SegmentParser, EOISearchStepsOverTheByteAfterEveryFF) {
  struct Case {
    const char* name;
    Bytes scan;
    std::vector<Found> expected;  // offsets relative to the start of the scan data
  };
  const Case cases[] = {
      {"stuffed zero", MakeBytes({0x11, 0xFF, 0x00, 0xFF, 0xD9}), {{0xD9, 3, 2}}},
      {"FF FF D9 is stepped over", MakeBytes({0x11, 0xFF, 0xFF, 0xD9, 0x22}), {}},
      {"restart marker", MakeBytes({0x11, 0xFF, 0xD0, 0x22, 0xFF, 0xD9}), {{0xD9, 4, 2}}},
      {"trailing FF", MakeBytes({0x11, 0x22, 0xFF}), {}},
      {"index 0 is never looked at", MakeBytes({0xFF, 0xD9, 0x00}), {}},
  };
  for (const auto& c : cases) {
    // SOI 2 bytes + SOS header 5 bytes = 7. With the consumed 0x00, an offset of 3 in c.scan
    // becomes 3 + 8 = 11 in the stream.
    const Bytes head = Concat({SOI(), SegmentBytes(0xDA, MakeBytes({1}))});
    // The walk consumes the first scan byte; the search starts after it.
    TMemoryStream stream(Concat({head, MakeBytes({0x00}), c.scan}));
    std::vector<Found> expected = c.expected;
    for (auto& f : expected) f.offset += static_cast<std::int64_t>(head.size()) + 1;
    EXPECT_EQ(Walk(stream, {JPEGMarker::EOI}), expected) << c.name;
  }
}

TEST(SegmentParser, EOIEndsEveryFurtherWalk) {
  // An APP1 after the EOI must not be reported.
  TMemoryStream stream(Concat({SOI(), SegmentBytes(0xE1, {}), EOI(), SegmentBytes(0xE1, {})}));
  const auto parser = EnumerateJPEGSegments(stream, {JPEGMarker::APP1, JPEGMarker::EOI});
  ASSERT_TRUE(parser->MoveNext());
  ASSERT_TRUE(parser->MoveNext());
  EXPECT_EQ(parser->Current()->Marker(), JPEGMarker::EOI);
  EXPECT_FALSE(parser->MoveNext());
  // Repeated calls after the end stay false.
  EXPECT_FALSE(parser->MoveNext());
}

TEST(SegmentParser, LongestSegmentHasTotalSize65537) {
  // 65533 data bytes give the greatest length word, 65535, and a total of 2 + 65535.
  TMemoryStream stream(Concat({SOI(), SegmentBytes(0xE1, Bytes(65533, 0xAB)), SegmentBytes(0xDA, {}), {0}}));
  EXPECT_EQ(Walk(stream, {JPEGMarker::APP1}), (std::vector<Found>{{0xE1, 2, 65537}}));
}

TEST(SegmentParser, WorksFromANonzeroStartPosition) {
  const Bytes prefix = BytesOf("Exif\0\0 thumbnail follows "sv);
  TMemoryStream stream(Concat({prefix, SmallJpeg(), BytesOf("tail")}));
  stream.SetPosition(static_cast<std::int64_t>(prefix.size()));
  // Offsets are absolute stream positions, so the APP0 is at the prefix size + 2.
  const auto found = Walk(stream, {JPEGMarker::APP0});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].offset, static_cast<std::int64_t>(prefix.size()) + 2);

  stream.SetPosition(static_cast<std::int64_t>(prefix.size()));
  // The length counts from the start position to the end of EOI, 31 bytes, and the position is
  // restored afterwards.
  EXPECT_EQ(JPEGDataLength(stream), static_cast<std::int64_t>(SmallJpeg().size()));
  EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(prefix.size()));
}

TEST(SegmentParser, DataLengthIsTheRestWithoutEOI) {
  // Without EOI the length runs to the end of the stream, trailing FF included.
  TMemoryStream stream(Concat({SOI(), SegmentBytes(0xDA, {}), MakeBytes({1, 2, 3, 0xFF})}));
  EXPECT_EQ(JPEGDataLength(stream), static_cast<std::int64_t>(stream.Size()));
  EXPECT_EQ(stream.Position(), 0);
}

TEST(SegmentParser, BrokenStreamsRaiseTheDocumentedErrors) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool notJpeg;
  };
  const Case cases[] = {
      {"no SOI", MakeBytes({0xFF, 0xD9, 0xFF, 0xE1}), true},
      {"empty stream", {}, false},
      {"cut inside a segment's data", Concat({SOI(), MakeBytes({0xFF, 0xE1, 0x00, 0x10, 1, 2})}), false},
      {"cut inside a length field", Concat({SOI(), MakeBytes({0xFF, 0xE1, 0x00})}), false},
      {"ends where a marker is expected", Concat({SOI(), SegmentBytes(0xE1, {})}), false},
      {"length word 0 wraps past the end", Concat({SOI(), MakeBytes({0xFF, 0xE1, 0x00, 0x00, 1})}), false},
      {"fill bytes up to the end", Concat({SOI(), MakeBytes({0xFF, 0xFF, 0xFF})}), false},
  };
  for (const auto& c : cases) {
    TMemoryStream stream(c.bytes);
    if (c.notJpeg) {
      // Only a missing SOI is a header error. Every early end, including a stream ending cleanly
      // between segments, is a read error.
      EXPECT_THROW(Walk(stream, {JPEGMarker::APP1}), EInvalidJPEGHeader) << c.name;
    } else {
      EXPECT_THROW(Walk(stream, {JPEGMarker::APP1}), EReadError) << c.name;
    }
  }
}

TEST(SegmentParser, OwnedStreamIsReleasedWhenTheWalkEnds) {
  auto owned = std::make_unique<TMemoryStream>(SmallJpeg());
  // Takes ownership of the stream. The walk still ends normally and stays ended.
  const auto parser = EnumerateJPEGSegments(std::move(owned), {JPEGMarker::APP0});
  ASSERT_TRUE(parser->MoveNext());
  EXPECT_FALSE(parser->MoveNext());
  EXPECT_FALSE(parser->MoveNext());
  // An invalid stream is refused when EnumerateJPEGSegments is called, even with no markers
  // requested and before any MoveNext.
  EXPECT_THROW(EnumerateJPEGSegments(std::make_unique<TMemoryStream>(Bytes{1, 2, 3}), {}), EInvalidJPEGHeader);
}

TEST(SegmentParser, FrameHeaderSize) {
  const Bytes sof = SOFData(640, 480);
  EXPECT_EQ(SOFWidth(sof), 640u);
  EXPECT_EQ(SOFHeight(sof), 480u);
  // Four bytes stop short of a full width field, and the width comes out 0 rather than an error.
  EXPECT_EQ(SOFWidth(MakeBytes({8, 1, 2, 3})), 0u);
}

}  // namespace
}  // namespace vorlanth
