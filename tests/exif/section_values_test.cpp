/*
 * Tests the typed element getters and setters of a section. Getters take a tag id, an element
 * index, a default and sometimes an inclusive range. They return the default for a missing tag, an
 * unaccepted type, an index out of range or a value outside the range. StoredTag builds a one-tag
 * extendable section for each getter case. The setters create, grow and retype tags, report only
 * real changes, and refuse bad arguments without changing anything.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/section.h"
#include "tests/support/exif_values.h"

namespace vorlanth {
namespace {

using enum TExifDataType;
using test::Bytes;
using test::BytesOf;
using test::DataOf;
using test::HostBytes;
using test::MakeBytes;
using test::SetValue;

constexpr std::uint16_t kTag = 0x0100;

// A section holding one tag kTag of the given type and bytes.
class StoredTag {
 public:
  // Adds the tag with count 0, then SetValue gives it the raw bytes under the given type.
  StoredTag(TExifDataType type, const Bytes& bytes) { SetValue(FSection.Add(kTag, type, 0), type, bytes); }
  const TExifSection& Section() const { return FSection; }

 private:
  TExtendableExifSection FSection{nullptr, TExifIfdKind::ikPrimary};
};

struct ByteCase {
  TExifDataType type;
  Bytes bytes;
  int index;
  std::uint8_t minValue, maxValue, expected;
};

// GetByteValue accepts dtByte, dtSByte and dtUndefined, reading an SByte 0xFF as 255. 4 or 0
// outside 1..3, index 1 of one byte, index -1, dtShort, dtAscii and a missing tag each give the
// default 99.
TEST(SectionGetters, GetByteValue) {
  const ByteCase cases[] = {
      {dtByte, MakeBytes({7, 4}), 1, 0, 255, 4},   {dtSByte, MakeBytes({0xFF}), 0, 0, 255, 255},
      {dtUndefined, MakeBytes({2}), 0, 1, 3, 2},   {dtByte, MakeBytes({4}), 0, 1, 3, 99},
      {dtByte, MakeBytes({0}), 0, 1, 3, 99},       {dtByte, MakeBytes({4}), 1, 0, 255, 99},
      {dtByte, MakeBytes({4}), -1, 0, 255, 99},    {dtShort, MakeBytes({4, 0}), 0, 0, 255, 99},
      {dtAscii, MakeBytes({4, 0}), 0, 0, 255, 99},
  };
  for (const auto& c : cases) {
    const StoredTag stored(c.type, c.bytes);
    EXPECT_EQ(stored.Section().GetByteValue(kTag, c.index, 99, c.minValue, c.maxValue), c.expected);
  }
  EXPECT_EQ(StoredTag(dtByte, MakeBytes({4})).Section().GetByteValue(kTag + 1, 0, 99), 99);
}

struct WordCase {
  TExifDataType type;
  Bytes bytes;
  int index;
  std::uint16_t minValue, maxValue, expected;
};

// Short and byte types, signed or not, are read unsigned, so -1 as dtSShort gives 65535. The range
// is inclusive, so 8 passes 0..8 and 9 fails. dtLong and dtUndefined are refused.
TEST(SectionGetters, GetWordValue) {
  const WordCase cases[] = {
      {dtShort, HostBytes<std::uint16_t>({1, 300}), 1, 0, 0xFFFF, 300},
      {dtSShort, HostBytes<std::int16_t>({-1}), 0, 0, 0xFFFF, 65535},
      {dtByte, MakeBytes({200}), 0, 0, 0xFFFF, 200},
      {dtSByte, MakeBytes({0xFF}), 0, 0, 0xFFFF, 255},
      {dtShort, HostBytes<std::uint16_t>({9}), 0, 0, 8, 99},
      {dtShort, HostBytes<std::uint16_t>({8}), 0, 0, 8, 8},
      {dtShort, HostBytes<std::uint16_t>({8}), 1, 0, 0xFFFF, 99},
      {dtLong, HostBytes<std::uint32_t>({8}), 0, 0, 0xFFFF, 99},
      {dtUndefined, MakeBytes({8}), 0, 0, 0xFFFF, 99},
  };
  for (const auto& c : cases) {
    const StoredTag stored(c.type, c.bytes);
    EXPECT_EQ(stored.Section().GetWordValue(kTag, c.index, 99, c.minValue, c.maxValue), c.expected);
  }
}

// 8- and 16-bit signed values come back zero-extended (-1 gives 65535, 0xFF gives 255). A 32-bit
// value is taken as signed, so 0xFFFFFFFF gives -1. dtIfd, rationals and index 1 of one long give
// 99.
TEST(SectionGetters, GetLongIntValue) {
  struct Case {
    TExifDataType type;
    Bytes bytes;
    int index;
    std::int32_t expected;
  };
  const Case cases[] = {
      {dtSShort, HostBytes<std::int16_t>({-1}), 0, 65535},
      {dtSByte, MakeBytes({0xFF}), 0, 255},
      {dtByte, MakeBytes({1, 2}), 1, 2},
      {dtShort, HostBytes<std::uint16_t>({40000}), 0, 40000},
      {dtSLong, HostBytes<std::int32_t>({-5}), 0, -5},
      {dtLong, HostBytes<std::uint32_t>({0xFFFFFFFF}), 0, -1},
      {dtLong, HostBytes<std::uint32_t>({1}), 1, 99},
      {dtIfd, HostBytes<std::uint32_t>({1}), 0, 99},
      {dtRational, HostBytes<std::uint32_t>({1, 1}), 0, 99},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredTag(c.type, c.bytes).Section().GetLongIntValue(kTag, c.index, 99), c.expected);
  }
}

// Index 1 of the rational pairs is {3,4}. Index 2 is past the end, giving {0,0} or the passed
// default. The string getter drops the terminator, returns the default for empty data or a
// non-ASCII type, and returns "" for a lone zero byte. The wide cases fit reading count/2 whole
// units and dropping the last as the terminator: 5 bytes give units A and B, so "A". A single byte
// has no whole unit and gives the default.
TEST(SectionGetters, GetFractionStringAndWideStringValues) {
  const StoredTag fractions(dtSRational, HostBytes<std::int32_t>({-1, 2, 3, 4}));
  EXPECT_EQ(fractions.Section().GetFractionValue(kTag, 1), (TRationalValue{3, 4}));
  EXPECT_EQ(fractions.Section().GetFractionValue(kTag, 2), (TRationalValue{0, 0}));
  EXPECT_EQ(fractions.Section().GetFractionValue(kTag, 2, {1, 1}), (TRationalValue{1, 1}));
  EXPECT_EQ(StoredTag(dtLong, HostBytes<std::uint32_t>({1, 1})).Section().GetFractionValue(kTag, 0, {5, 6}),
            (TRationalValue{5, 6}));

  EXPECT_EQ(StoredTag(dtAscii, BytesOf(std::string("abc\0", 4))).Section().GetStringValue(kTag), "abc");
  EXPECT_EQ(StoredTag(dtAscii, {}).Section().GetStringValue(kTag, "none"), "none");
  EXPECT_EQ(StoredTag(dtAscii, MakeBytes({0})).Section().GetStringValue(kTag, "none"), "");
  EXPECT_EQ(StoredTag(dtByte, BytesOf("abc")).Section().GetStringValue(kTag, "none"), "none");

  EXPECT_EQ(StoredTag(dtByte, MakeBytes({0x41, 0, 0x42, 0, 0, 0})).Section().GetWideStringValue(kTag), u"AB");
  EXPECT_EQ(StoredTag(dtByte, MakeBytes({0x41, 0, 0x42, 0, 0})).Section().GetWideStringValue(kTag), u"A");
  EXPECT_EQ(StoredTag(dtByte, MakeBytes({0x41, 0, 0x42})).Section().GetWideStringValue(kTag), u"");
  EXPECT_EQ(StoredTag(dtByte, MakeBytes({0x41})).Section().GetWideStringValue(kTag, u"none"), u"none");
  EXPECT_EQ(StoredTag(dtUndefined, MakeBytes({0x41, 0, 0, 0})).Section().GetWideStringValue(kTag, u"none"), u"none");
}

class SectionSetterTest : public ::testing::Test {
 protected:
  SectionSetterTest() {
    data.SetOnChange([this](TObject*) { ++changes; });
  }
  TExifSection& Exif() { return data.Sections(TExifIfdKind::ikExif); }

  TExifData data;
  int changes = 0;
};

// Writing index 2 of a missing tag creates three shorts and zero-fills the first two. SetByteValue
// turns each short into one byte, so 300 keeps 44 (300 - 256), and the tag grows to 4.
// SetLongWordValue then widens every element to a long.
TEST_F(SectionSetterTest, SetElementCreatesGrowsAndConverts) {
  Exif().SetWordValue(kTag, 2, 7);
  EXPECT_EQ(DataOf(*Exif().Find(kTag)), HostBytes<std::uint16_t>({0, 0, 7}));
  Exif().SetWordValue(kTag, 0, 300);
  Exif().SetByteValue(kTag, 3, 9);  // SHORT elements become bytes, 300 keeps its low byte
  EXPECT_EQ(Exif().Find(kTag)->DataType(), dtByte);
  EXPECT_EQ(DataOf(*Exif().Find(kTag)), MakeBytes({44, 0, 7, 9}));
  Exif().SetLongWordValue(kTag, 0, 0xFFFFFFFF);
  EXPECT_EQ(DataOf(*Exif().Find(kTag)), HostBytes<std::uint32_t>({0xFFFFFFFF, 0, 7, 9}));
  EXPECT_EQ(Exif().Count(), 1);
}

// Writing the value already stored reports nothing; only a changed byte triggers OnChange.
TEST_F(SectionSetterTest, SetElementReportsOnlyRealChanges) {
  Exif().SetWordValue(kTag, 0, 5);
  changes = 0;
  Exif().SetWordValue(kTag, 0, 5);
  EXPECT_EQ(changes, 0);
  Exif().SetWordValue(kTag, 0, 6);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Exif().Find(kTag)->AsString(), "6");
}

// Refused: a negative index, an index of INT_MAX, 2 bytes for a 4-byte dtLong, and a type cast
// from 14. None creates a tag or reports.
TEST_F(SectionSetterTest, SetElementRefusesBadArguments) {
  const auto word = HostBytes<std::uint16_t>({1});
  EXPECT_THROW(Exif().SetElement(kTag, dtShort, -1, word), ERangeError);
  EXPECT_THROW(Exif().SetElement(kTag, dtShort, std::numeric_limits<int>::max(), word), ERangeError);
  EXPECT_THROW(Exif().SetElement(kTag, dtLong, 0, word), ERangeError);
  EXPECT_THROW(Exif().SetElement(kTag, static_cast<TExifDataType>(14), 0, word), ERangeError);
  EXPECT_EQ(Exif().Count(), 0);
  EXPECT_EQ(changes, 0);
}

// Setting {0,0} on the last element drops that element, or the whole tag if it was the only one.
// In the middle it stores {0,0}; past the end it changes nothing. For example, 3 elements with
// index 2 give 2 elements, with index 1 stay 3, and with index 5 stay 3.
TEST_F(SectionSetterTest, MissingFractionAsLastElementShortensTheTag) {
  struct Case {
    std::int32_t count;  // 0: no tag
    int index;
    std::int32_t countAfter;  // -1: tag gone
  };
  const Case cases[] = {{1, 0, -1}, {3, 1, 3}, {3, 2, 2}, {3, 5, 3}, {0, 0, -1}};
  for (const auto& c : cases) {
    TExtendableExifSection section(nullptr, TExifIfdKind::ikGps);
    for (int i = 0; i < c.count; ++i) section.SetRationalValue(kTag, i, {static_cast<std::uint32_t>(i + 1), 1});
    section.SetRationalValue(kTag, c.index, {0, 0});
    const TExifTag* tag = section.Find(kTag);
    EXPECT_EQ(tag == nullptr ? -1 : tag->ElementCount(), c.countAfter) << c.count << "/" << c.index;
    if (tag != nullptr && c.index < tag->ElementCount()) {
      EXPECT_EQ(section.GetFractionValue(kTag, c.index, {9, 9}), (TRationalValue{0, 0}));
    }
  }
  TExtendableExifSection section(nullptr, TExifIfdKind::ikGps);
  // Under dtSRational the numerator 0xFFFFFFFF is read as -1.
  section.SetFractionValue(kTag, 0, dtSRational, {0xFFFFFFFF, 2});
  EXPECT_EQ(section.Find(kTag)->AsString(), "-1/2");
}

// SetStringValue retypes a dtByte tag to dtAscii and appends the terminator. Non-ASCII text throws
// and keeps "abc" until enforcement is off, and "" removes the tag. SetWideStringValue stores
// units low byte first plus a zero unit; U+3042 becomes 0x42, 0x30.
TEST_F(SectionSetterTest, StringSettersStoreTerminatedTextOrRemove) {
  Exif().Add(kTag, dtByte, 1);
  Exif().SetStringValue(kTag, "abc");
  EXPECT_EQ(Exif().Find(kTag)->DataType(), dtAscii);
  EXPECT_EQ(DataOf(*Exif().Find(kTag)), MakeBytes({'a', 'b', 'c', 0}));
  EXPECT_THROW(Exif().SetStringValue(kTag, "\xC3\xA9"), ENotOnlyASCIIError);
  EXPECT_EQ(Exif().GetStringValue(kTag), "abc");
  data.SetEnforceASCII(false);
  Exif().SetStringValue(kTag, "\xC3\xA9");
  EXPECT_EQ(Exif().GetStringValue(kTag), "\xC3\xA9");
  Exif().SetStringValue(kTag, "");
  EXPECT_EQ(Exif().Find(kTag), nullptr);

  Exif().SetWideStringValue(kTag, u"A\u3042");
  EXPECT_EQ(DataOf(*Exif().Find(kTag)), MakeBytes({0x41, 0, 0x42, 0x30, 0, 0}));
  EXPECT_EQ(Exif().GetWideStringValue(kTag), u"A\u3042");
  Exif().SetWideStringValue(kTag, u"");
  EXPECT_EQ(Exif().Count(), 0);
}

}  // namespace
}  // namespace vorlanth
