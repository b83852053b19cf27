/*
 * Checks the basic behaviour of a single tag: the zero-filled value a new tag gets, how
 * UpdateData, SetDataType and SetElementCount convert or resize an existing value, how ReplaceData
 * and UpdateData with bytes take only the bytes the type and count need, how Assign copies across
 * sections, and when IsPadding holds. Most cases build a tag with no section, fill it through the
 * SetValue helper and compare the bytes DataOf returns.
 */
#include "metadata/exif/tag.h"

#include <gtest/gtest.h>

#include "metadata/exif/section.h"
#include "platform/exceptions.h"
#include "tests/support/exif_values.h"

namespace vorlanth {
namespace {

using enum TExifDataType;
using test::Bytes;
using test::DataOf;
using test::HostBytes;
using test::MakeBytes;
using test::SetValue;

TEST(Tag, CreatesAZeroFilledValue) {
  const TExifTag tag(nullptr, 0x0110, dtRational, 3);
  EXPECT_EQ(tag.ID(), 0x0110);
  // 3 rationals of two 32-bit words each give 24 bytes, and the initial size matches since nothing
  // has changed yet.
  EXPECT_EQ(tag.DataSize(), 24u);
  EXPECT_EQ(tag.InitialDataSize(), 24u);
  EXPECT_EQ(DataOf(tag), Bytes(24, 0));
  EXPECT_EQ(tag.Section(), nullptr);
}

// One row of the conversion table: the value a tag starts with, the type and count UpdateData is
// given, and the bytes expected afterwards.
struct ConversionCase {
  const char* name;
  TExifDataType fromType;
  Bytes fromBytes;
  TExifDataType toType;
  std::int32_t toCount;
  Bytes toBytes;
};

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class TagConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(TagConversionTest, UpdateDataWithoutBytesConvertsWholeNumbers) {
  const auto& c = GetParam();
  TExifTag tag(nullptr, 1, c.fromType, 0);
  SetValue(tag, c.fromType, c.fromBytes);
  // Without bytes, the table expects whole numbers converted element by element, e.g. short 300
  // truncated to byte 44 (300 - 256), while fractions, signed longs and a change to another width
  // of equal total size give zeros.
  tag.UpdateData(c.toType, c.toCount);
  EXPECT_EQ(tag.DataType(), c.toType);
  EXPECT_EQ(tag.ElementCount(), c.toCount);
  EXPECT_EQ(DataOf(tag), c.toBytes);
}

// HostBytes lays values out in the machine's byte order and MakeBytes gives bytes as listed;
// SShort -1 read as Short keeps FF FF, so the bit pattern is copied, not clamped.
INSTANTIATE_TEST_SUITE_P(
    Types, TagConversionTest,
    ::testing::Values(
        ConversionCase{"ShortToByteTruncates", dtShort, HostBytes<std::uint16_t>({1, 300}), dtByte, 2,
                       MakeBytes({1, 44})},
        ConversionCase{"SShortToShortKeepsBytes", dtSShort, HostBytes<std::int16_t>({1, -1}), dtShort, 2,
                       MakeBytes({1, 0, 0xFF, 0xFF})},
        ConversionCase{"ByteToLongWidens", dtByte, MakeBytes({1, 2, 3}), dtLong, 3,
                       HostBytes<std::uint32_t>({1, 2, 3})},
        ConversionCase{"SByteWidensUnsigned", dtSByte, MakeBytes({0xFF}), dtSShort, 1, MakeBytes({0xFF, 0})},
        ConversionCase{"ShortToSByteTruncates", dtShort, HostBytes<std::uint16_t>({0xFFFF}), dtSByte, 1,
                       MakeBytes({0xFF})},
        ConversionCase{"LongToFewerShorts", dtLong, HostBytes<std::uint32_t>({70000, 5}), dtShort, 1,
                       HostBytes<std::uint16_t>({70000 & 0xFFFF})},
        ConversionCase{"MoreElementsAreZero", dtShort, HostBytes<std::uint16_t>({7, 8}), dtShort, 3,
                       HostBytes<std::uint16_t>({7, 8, 0})},
        ConversionCase{"FewerElementsAreCut", dtShort, HostBytes<std::uint16_t>({7, 8}), dtShort, 1,
                       HostBytes<std::uint16_t>({7})},
        ConversionCase{"ByteToUndefinedKeepsBytes", dtByte, MakeBytes({1, 2}), dtUndefined, 2, MakeBytes({1, 2})},
        ConversionCase{"FractionToShortIsZero", dtRational, HostBytes<std::uint32_t>({1, 2}), dtShort, 1,
                       MakeBytes({0, 0})},
        ConversionCase{"SLongIsNotConverted", dtSLong, HostBytes<std::int32_t>({5}), dtShort, 1, MakeBytes({0, 0})},
        ConversionCase{"SameSizeOtherWidthIsZero", dtShort, HostBytes<std::uint16_t>({1, 2}), dtLong, 1,
                       MakeBytes({0, 0, 0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

// SetDataType converts the value as in the table above with the current count, and SetElementCount
// then pads with zeros while keeping the type.
TEST(Tag, SetDataTypeAndSetElementCountKeepTheOtherField) {
  TExifTag tag(nullptr, 1, dtShort, 0);
  SetValue(tag, dtShort, HostBytes<std::uint16_t>({1, 300}));
  tag.SetDataType(dtByte);
  EXPECT_EQ(DataOf(tag), MakeBytes({1, 44}));
  tag.SetElementCount(3);
  EXPECT_EQ(DataOf(tag), MakeBytes({1, 44, 0}));
  EXPECT_EQ(tag.DataType(), dtByte);
}

TEST(Tag, UpdateDataWithBytesTakesTheFirstBytesOnly) {
  TExifTag tag(nullptr, 1, dtByte, 1);
  // A short needs 2 bytes, so of the 3 given only the first 2 are kept; a long needs 4, so 3 bytes
  // are too few and the call throws.
  tag.UpdateData(dtShort, 1, MakeBytes({1, 2, 3}));
  EXPECT_EQ(DataOf(tag), MakeBytes({1, 2}));
  EXPECT_THROW(tag.UpdateData(dtLong, 1, MakeBytes({1, 2, 3})), ERangeError);
  // ReplaceData keeps the current type and count, so one byte cannot fill a short; both failed
  // calls leave type and bytes as they were.
  EXPECT_THROW(tag.ReplaceData(MakeBytes({9})), ERangeError);
  EXPECT_EQ(tag.DataType(), dtShort);
  EXPECT_EQ(DataOf(tag), MakeBytes({1, 2}));
  tag.ReplaceData(MakeBytes({5, 6, 7}));
  EXPECT_EQ(DataOf(tag), MakeBytes({5, 6}));
}

// Assign copies the ID only when the target lies in a different section or in none: the tag inside
// the source's own section keeps its ID 6, while type and value are copied to all three.
TEST(Tag, AssignCopiesTheIdOnlyAcrossSections) {
  TExtendableExifSection first(nullptr, TExifIfdKind::ikPrimary);
  TExtendableExifSection second(nullptr, TExifIfdKind::ikExif);
  TExifTag& source = first.Add(5, dtAscii, 0);
  source.SetAsString("abc");
  TExifTag& sameSection = first.Add(6, dtShort, 1);
  TExifTag& otherSection = second.Add(7, dtShort, 1);
  TExifTag loose(nullptr, 8, dtShort, 1);
  for (TExifTag* tag : {&sameSection, &otherSection, &loose}) tag->Assign(source);

  EXPECT_EQ(sameSection.ID(), 6);
  EXPECT_EQ(otherSection.ID(), 5);
  EXPECT_EQ(loose.ID(), 5);
  for (const TExifTag* tag : {&sameSection, &otherSection, &loose}) {
    EXPECT_EQ(tag->DataType(), dtAscii);
    EXPECT_EQ(tag->AsString(), "abc");
  }
  // Assigning a tag to itself must leave its value intact.
  source.Assign(source);
  EXPECT_EQ(source.AsString(), "abc");
}

// IsPadding needs ID 0xEA1C, the undefined type, at least two bytes, and those first two bytes
// equal to the ID low byte first (1C EA); a third byte does not matter.
TEST(Tag, IsPaddingNeedsIdTypeSizeAndMark) {
  struct Case {
    std::uint16_t id;
    TExifDataType type;
    Bytes bytes;
    bool padding;
  };
  const Case cases[] = {
      {0xEA1C, dtUndefined, MakeBytes({0x1C, 0xEA, 0}), true}, {0xEA1C, dtUndefined, MakeBytes({0x1C, 0xEA}), true},
      {0xEA1C, dtUndefined, MakeBytes({0x1C}), false},         {0xEA1C, dtByte, MakeBytes({0x1C, 0xEA}), false},
      {0xEA1C, dtUndefined, MakeBytes({0xEA, 0x1C}), false},   {0xEA1B, dtUndefined, MakeBytes({0x1C, 0xEA}), false},
  };
  for (const auto& c : cases) {
    TExifTag tag(nullptr, c.id, c.type, 0);
    SetValue(tag, c.type, c.bytes);
    EXPECT_EQ(tag.IsPadding(), c.padding) << c.bytes.size();
  }
}

}  // namespace
}  // namespace vorlanth
