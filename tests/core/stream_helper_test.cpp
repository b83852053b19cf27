/*
 * Checks the byte-order number readers and writers over a memory stream, how the signature
 * recognisers treat the stream position, and the messages and inheritance of the metadata
 * exceptions. Each number is written in both byte orders, compared byte for byte, then read back
 * from position zero.
 */
#include "metadata/core/stream_helper.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "tests/support/bytes.h"

namespace vorlanth {
namespace {

using test::Bytes;
using test::Concat;
using test::MakeBytes;

constexpr auto kLE = TTiffByteOrder::boLittleEndian;
constexpr auto kBE = TTiffByteOrder::boBigEndian;

TEST(NumberRoutines, WriteInBothByteOrders) {
  struct Case {
    TTiffByteOrder order;
    Bytes word, longWord, doubleOne;
  };
  // Each row holds the expected bytes of 0x1234, 0x12345678 and 1.0 in its order; the
  // little-endian sequences are the big-endian ones reversed.
  const Case cases[] = {
      {kLE, MakeBytes({0x34, 0x12}), MakeBytes({0x78, 0x56, 0x34, 0x12}), MakeBytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
      {kBE, MakeBytes({0x12, 0x34}), MakeBytes({0x12, 0x34, 0x56, 0x78}), MakeBytes({0x3F, 0xF0, 0, 0, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    TMemoryStream stream;
    WriteWord(stream, 0x1234, c.order);
    WriteLongWord(stream, 0x12345678, c.order);
    WriteDouble(stream, 1.0, c.order);
    EXPECT_EQ(stream.Bytes(), Concat({c.word, c.longWord, c.doubleOne}));

    // Reading back from the start checks that the readers consume exactly as many bytes as the
    // writers produced, in the same order.
    stream.SetPosition(0);
    EXPECT_EQ(ReadWord(stream, c.order), 0x1234);
    EXPECT_EQ(ReadLongWord(stream, c.order), 0x12345678u);
    EXPECT_EQ(ReadDouble(stream, c.order), 1.0);
  }
}

TEST(NumberRoutines, SignedLongIntKeepsItsSign) {
  for (auto order : {kLE, kBE}) {
    TMemoryStream stream;
    WriteLongInt(stream, -2, order);
    stream.SetPosition(0);
    EXPECT_EQ(ReadLongInt(stream, order), -2);
  }
}

// A read that needs more bytes than remain throws EReadError instead of returning a partial value:
// two bytes are too few for a long word, and an empty stream has none for a single byte.
TEST(NumberRoutines, ShortStreamRaisesReadError) {
  TMemoryStream stream(MakeBytes({1, 2}));
  EXPECT_THROW(ReadLongWord(stream, kLE), EReadError);
  TMemoryStream empty;
  EXPECT_THROW(ReadByte(empty), EReadError);
}

// A stream that holds only the signature is rejected; one extra byte makes it match, and only
// moveOnMatch true advances the position past the two signature bytes.
TEST(Recognisers, NeedMoreBytesThanTheSignature) {
  TMemoryStream exact(Bytes(JPEGStartOfImage.begin(), JPEGStartOfImage.end()));
  EXPECT_FALSE(HasJPEGHeader(exact, true));
  EXPECT_EQ(exact.Position(), 0);

  TMemoryStream longer(Concat({Bytes(JPEGStartOfImage.begin(), JPEGStartOfImage.end()), MakeBytes({0xFF})}));
  EXPECT_TRUE(HasJPEGHeader(longer, false));
  EXPECT_EQ(longer.Position(), 0);
  EXPECT_TRUE(HasJPEGHeader(longer, true));
  EXPECT_EQ(longer.Position(), 2);
}

// A mismatch leaves the position at 1 even with moveOnMatch true, and an empty signature matches
// anywhere while moving by zero bytes.
TEST(Recognisers, MismatchLeavesPositionWhateverMoveOnMatchSays) {
  TMemoryStream stream(MakeBytes({0, 0xFF, 0xD9, 0, 0}));
  stream.SetPosition(1);
  EXPECT_FALSE(HasJPEGHeader(stream, true));
  EXPECT_EQ(stream.Position(), 1);
  EXPECT_TRUE(HasSignature(stream, {}, true));
  EXPECT_EQ(stream.Position(), 1);
}

TEST(Exceptions, CarryTheirExactMessages) {
  EXPECT_STREQ(EInvalidJPEGHeader().what(), "JPEG header is not valid");
  EXPECT_STREQ(EInvalidTiffData().what(), "Malformed TIFF data");
  EXPECT_STREQ(ETagAlreadyExists(271).what(), "Tag with ID of \"271\" already exists in section");
  EXPECT_STREQ(EInvalidXMPPacket().what(), "XMP packet is not valid");
  // The family tree decides what callers can catch together.
  EXPECT_THROW(throw ENotOnlyASCIIError(), EInvalidTiffData);
  EXPECT_THROW(throw EIllegalEditOfExifData(), EExifDataPatcherError);
  EXPECT_THROW(throw EInvalidXMPOperation(messages::SSubPropertiesMustBeNamed), EInvalidOperation);
  // An XMP error must not be caught as an Exif exception but must still be caught as the common
  // Exception base; escaping both handlers fails the test.
  try {
    throw EInvalidXMPPacket();
  } catch (const EZylExifException&) {
    FAIL() << "XMP errors stand outside the Exif family";
  } catch (const Exception&) {
  }
}

}  // namespace
}  // namespace vorlanth
