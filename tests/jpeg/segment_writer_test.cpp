/*
 * Checks the StoreJPEGSegment overloads: one takes bytes, one a stream with or without a count,
 * one a segment found by the parser, and one a TUserJPEGSegment whose data comes from an
 * IStreamPersist. Each writes FF, the marker code, a big-endian length word of data + 2, and the
 * data. Data too long for the length word raises EJPEGSegmentTooLarge before anything is written.
 */
#include "metadata/jpeg/segment_writer.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/jpeg/segment_parser.h"
#include "tests/support/jpeg_bytes.h"

namespace vorlanth {
namespace {

using namespace test;

TEST(SegmentWriter, WritesMarkerLengthAndData) {
  TMemoryStream out;
  StoreJPEGSegment(out, JPEGMarker::APP1, MakeBytes({1, 2, 3}));
  // Three data bytes give a length word of 5.
  EXPECT_EQ(out.Bytes(), MakeBytes({0xFF, 0xE1, 0x00, 0x05, 1, 2, 3}));
}

TEST(SegmentWriter, StreamFormTakesCountFromPositionOrAllFromTheStart) {
  TMemoryStream source(MakeBytes({1, 2, 3, 4}));
  source.SetPosition(1);
  TMemoryStream out;
  // With a count, the data is taken from the current position (1): bytes 2 and 3, leaving the
  // position at 3.
  StoreJPEGSegment(out, 0xE2, source, 2);
  EXPECT_EQ(source.Position(), 3);
  // Without a count, the whole stream is taken from its start, whatever its position.
  StoreJPEGSegment(out, 0xE3, source);
  EXPECT_EQ(out.Bytes(), Concat({SegmentBytes(0xE2, MakeBytes({2, 3})), SegmentBytes(0xE3, MakeBytes({1, 2, 3, 4}))}));

  TMemoryStream empty;
  TMemoryStream emptyOut;
  StoreJPEGSegment(emptyOut, 0xE1, empty);
  // Empty data still yields a length word of 2.
  EXPECT_EQ(emptyOut.Bytes(), MakeBytes({0xFF, 0xE1, 0x00, 0x02}));
}

TEST(SegmentWriter, FoundSegmentIsWrittenWithoutItsFillBytes) {
  TMemoryStream stream(Concat({SOI(), MakeBytes({0xFF, 0xFF}), SegmentBytes(0xE1, BytesOf("abc"))}));
  const auto parser = EnumerateJPEGSegments(stream, {JPEGMarker::APP1});
  ASSERT_TRUE(parser->MoveNext());
  TMemoryStream out;
  // The FF FF fill before the found APP1 is not copied.
  StoreJPEGSegment(out, *parser->Current());
  EXPECT_EQ(out.Bytes(), SegmentBytes(0xE1, BytesOf("abc")));
}

TEST(SegmentWriter, UserSegmentTakesItsDataFromAPersistentObject) {
  struct Payload : IStreamPersist {
    void LoadFromStream(TStream&) override {}
    void SaveToStream(TStream& stream) override { stream.WriteBuffer(BytesOf("payload")); }
  } payload;
  // The data comes from the object's SaveToStream at write time.
  TUserJPEGSegment segment(JPEGMarker::APP1, &payload);
  EXPECT_EQ(segment.Data().Position(), 0);
  TMemoryStream out;
  StoreJPEGSegment(out, segment);
  EXPECT_EQ(out.Bytes(), SegmentBytes(0xE1, BytesOf("payload")));
}

TEST(SegmentWriter, OversizedDataIsRefusedBeforeAnyByteIsWritten) {
  TMemoryStream out;
  out.WriteBuffer(MakeBytes({7}));
  // 65533 bytes make a length word of 65535, the greatest accepted. One byte more is refused.
  EXPECT_NO_THROW(StoreJPEGSegment(out, 0xE1, Bytes(65533, 0)));
  const auto sizeBefore = out.Size();
  EXPECT_THROW(StoreJPEGSegment(out, 0xE1, Bytes(65534, 0)), EJPEGSegmentTooLarge);
  TMemoryStream big(Bytes(70000, 0));
  EXPECT_THROW(StoreJPEGSegment(out, 0xE1, big), EJPEGSegmentTooLarge);
  // Neither refusal wrote any byte, and the stream source was not read.
  EXPECT_EQ(out.Size(), sizeBefore);
  EXPECT_EQ(big.Position(), 0);
}

}  // namespace
}  // namespace vorlanth
