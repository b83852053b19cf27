/*
 * Checks how a tag's value turns into text and back: AsString for each data type, SetAsString
 * storing parsed text and keeping the written text until the bytes change, the errors bad text
 * raises while leaving the tag untouched, the ASCII rule an owning block can enforce, and the
 * UTF-16 text of wide-string tags. Each parameterised table pairs a type with bytes or text, and
 * the shared helpers build value bytes in host order.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/section.h"
#include "metadata/exif/tag.h"
#include "platform/float_text.h"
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

// A type, the bytes put into a tag of that type, and the text AsString must give for them.
struct ReadCase {
  TExifDataType type;
  Bytes bytes;
  std::string text;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << static_cast<unsigned>(c.type) << " " << testing::PrintToString(c.bytes);
}

class TagTextReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TagTextReadTest, ShowsEveryTypeAsText) {
  const auto& c = GetParam();
  TExifTag tag(nullptr, 0x0100, c.type, 0);
  SetValue(tag, c.type, c.bytes);
  EXPECT_EQ(tag.AsString(), c.text);
}

// Rows to note: an Ifd word of all ones reads as -1 where a Long one reads as 4294967295; rational
// 0/0 reads as empty text, also inside a list; numerator 0x80000000 is shown signed unless the
// denominator is 1; Ascii keeps an embedded zero; undefined bytes read as uppercase hex pairs.
INSTANTIATE_TEST_SUITE_P(
    Types, TagTextReadTest,
    ::testing::Values(ReadCase{dtShort, HostBytes<std::uint16_t>({1, 2, 3}), "1,2,3"},
                      ReadCase{dtByte, MakeBytes({0, 255}), "0,255"}, ReadCase{dtByte, {}, ""},
                      ReadCase{dtSByte, MakeBytes({0xFF, 0x7F}), "-1,127"},
                      ReadCase{dtSShort, HostBytes<std::int16_t>({-1}), "-1"},
                      ReadCase{dtLong, HostBytes<std::uint32_t>({0xFFFFFFFF}), "4294967295"},
                      ReadCase{dtSLong, HostBytes<std::int32_t>({-1, 7}), "-1,7"},
                      ReadCase{dtIfd, HostBytes<std::uint32_t>({0xFFFFFFFF}), "-1"},
                      ReadCase{dtRational, HostBytes<std::uint32_t>({72, 1}), "72"},
                      ReadCase{dtRational, HostBytes<std::uint32_t>({1, 3}), "1/3"},
                      ReadCase{dtRational, HostBytes<std::uint32_t>({0, 0}), ""},
                      ReadCase{dtRational, HostBytes<std::uint32_t>({1, 2, 0, 0}), "1/2,"},
                      ReadCase{dtRational, HostBytes<std::uint32_t>({0x80000000, 3}), "-2147483648/3"},
                      ReadCase{dtRational, HostBytes<std::uint32_t>({0x80000000, 1}), "2147483648"},
                      ReadCase{dtSRational, HostBytes<std::int32_t>({-1, 2}), "-1/2"},
                      ReadCase{dtFloat, HostBytes<float>({1.5f}), "1.5"},
                      ReadCase{dtDouble, HostBytes<double>({0.1, -2e20}), "0.1,-2E20"},
                      ReadCase{dtAscii, BytesOf(std::string("abc\0", 4)), "abc"},
                      ReadCase{dtAscii, BytesOf("abc"), "ab"},  // the last byte is dropped, whatever it holds
                      ReadCase{dtAscii, BytesOf(std::string("a\0b\0", 4)), std::string("a\0b", 3)},
                      ReadCase{dtAscii, MakeBytes({0}), ""},
                      ReadCase{dtUndefined, MakeBytes({0x0A, 0x1B, 0xFF}), "0A1BFF"}));

// With a comma as decimal separator, a single float is written bare, but in a list each float
// containing the comma is quoted so the list separator stays unambiguous.
TEST(TagText, CommaSeparatorQuotesFloatsOfSeveralElements) {
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  TExifTag tag(nullptr, 1, dtDouble, 0);
  SetValue(tag, dtDouble, HostBytes<double>({1.5}));
  const std::string single = tag.AsString();
  SetValue(tag, dtDouble, HostBytes<double>({1.5, 2}));
  const std::string pair = tag.AsString();
  // FormatSettings is global, so it is restored right after the two reads, before any check runs.
  FormatSettings = saved;
  EXPECT_EQ(single, "1,5");
  EXPECT_EQ(pair, "\"1,5\",2");
}

// A type, the text given to SetAsString on a tag of one element, and the count and bytes expected
// after it.
struct WriteCase {
  TExifDataType type;
  std::string text;
  std::int32_t count;
  Bytes bytes;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << static_cast<unsigned>(c.type) << " \"" << c.text << "\""; }

class TagTextWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(TagTextWriteTest, StoresTheValueAndReadsBackTheText) {
  const auto& c = GetParam();
  TExifTag tag(nullptr, 0x0100, c.type, 1);
  // The tag starts with one element; the text alone decides the new count.
  tag.SetAsString(c.text);
  EXPECT_EQ(tag.DataType(), c.type);
  EXPECT_EQ(tag.ElementCount(), c.count);
  EXPECT_EQ(DataOf(tag), c.bytes);
  // The same text must come back even where the bytes hold less than it, e.g. "0a1" stores the
  // single byte 0A, because the written text is kept.
  EXPECT_EQ(tag.AsString(), c.text);
}

// Ascii gains a closing zero byte; undefined text is taken two hex digits at a time, a lone
// trailing digit dropped, and in "0aZZ1B" both ZZ and the 1B after it are stored as 0; numbers may
// be split by commas, spaces or both, $ marks hex, a bare rational n stores n/1, and a quoted part
// is one element.
INSTANTIATE_TEST_SUITE_P(
    Types, TagTextWriteTest,
    ::testing::Values(
        WriteCase{dtAscii, "abc", 4, MakeBytes({0x61, 0x62, 0x63, 0})},
        WriteCase{dtUndefined, "0a1B", 2, MakeBytes({0x0A, 0x1B})}, WriteCase{dtUndefined, "0a1", 1, MakeBytes({0x0A})},
        WriteCase{dtUndefined, "0aZZ1B", 3, MakeBytes({0x0A, 0, 0})}, WriteCase{dtByte, "1 2", 2, MakeBytes({1, 2})},
        WriteCase{dtByte, "255,0", 2, MakeBytes({255, 0})}, WriteCase{dtShort, "$FFFF", 1, MakeBytes({0xFF, 0xFF})},
        WriteCase{dtShort, "1, 2 ,3", 3, HostBytes<std::uint16_t>({1, 2, 3})},
        WriteCase{dtLong, "4294967295", 1, HostBytes<std::uint32_t>({0xFFFFFFFF})},
        WriteCase{dtSByte, "-128", 1, MakeBytes({0x80})}, WriteCase{dtSShort, "-1", 1, MakeBytes({0xFF, 0xFF})},
        WriteCase{dtSLong, "-2147483648", 1, HostBytes<std::int32_t>({-2147483647 - 1})},
        WriteCase{dtIfd, "8", 1, HostBytes<std::uint32_t>({8})},
        WriteCase{dtRational, "72", 1, HostBytes<std::uint32_t>({72, 1})},
        WriteCase{dtRational, "\"1/2\" 3", 2, HostBytes<std::uint32_t>({1, 2, 3, 1})},
        WriteCase{dtSRational, "-1/2", 1, HostBytes<std::uint32_t>({0, 0})},
        WriteCase{dtFloat, "1.5", 1, HostBytes<float>({1.5f})},
        WriteCase{dtDouble, "-0.25,1E3", 2, HostBytes<double>({-0.25, 1000})}));

// The text from SetAsString is kept as written, lowercase here, until ReplaceData or EditData
// touches the bytes; AsString then formats the bytes again in uppercase.
TEST(TagText, WrittenTextIsKeptOnlyUntilTheBytesChange) {
  TExifTag tag(nullptr, 1, dtUndefined, 0);
  tag.SetAsString("0a1B");
  EXPECT_EQ(tag.AsString(), "0a1B");
  tag.ReplaceData(MakeBytes({0x0A, 0x1B}));
  EXPECT_EQ(tag.AsString(), "0A1B");
  tag.EditData()[0] = 0xFF;
  EXPECT_EQ(tag.AsString(), "FF1B");
  tag.SetID(2);  // a new number leaves the text as it was
  EXPECT_EQ(tag.AsString(), "FF1B");
}

// Empty text leaves a numeric tag with zero elements and no bytes.
TEST(TagText, EmptyTextEmptiesTheValue) {
  TExifTag tag(nullptr, 1, dtShort, 3);
  tag.SetAsString("");
  EXPECT_EQ(tag.ElementCount(), 0);
  EXPECT_EQ(tag.DataSize(), 0u);
  EXPECT_EQ(tag.AsString(), "");
}

struct FailureCase {
  TExifDataType type;
  std::string text;
  bool isRangeError;  // else a conversion error
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << static_cast<unsigned>(c.type) << " \"" << c.text << "\"";
}

class TagTextFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A two-element tag with a nonzero first byte, so a partly written value would show in the checks
// below.
TEST_P(TagTextFailureTest, BadTextLeavesTheTagAsItWas) {
  const auto& c = GetParam();
  TExifTag tag(nullptr, 1, c.type, 2);
  tag.EditData()[0] = 1;
  const std::string before = tag.AsString();
  if (c.isRangeError) {
    EXPECT_THROW(tag.SetAsString(c.text), ERangeError) << c.text;
  } else {
    EXPECT_THROW(tag.SetAsString(c.text), EConvertError) << c.text;
  }
  EXPECT_EQ(tag.DataType(), c.type);
  EXPECT_EQ(tag.ElementCount(), 2);
  EXPECT_EQ(tag.Data()[0], 1);
  EXPECT_EQ(tag.AsString(), before);
}

// Numbers outside the type's range are range errors and text that does not parse is a conversion
// error, e.g. "256" for a byte against "1,,2" with an empty element; the table expects SLong
// 2147483648 and Double 1e400 to be conversion errors, while Float 1e39 is a range error.
INSTANTIATE_TEST_SUITE_P(Texts, TagTextFailureTest,
                         ::testing::Values(FailureCase{dtByte, "256", true}, FailureCase{dtByte, "1,-1", true},
                                           FailureCase{dtByte, "abc", false}, FailureCase{dtByte, "x", false},
                                           FailureCase{dtShort, "65536", true}, FailureCase{dtShort, "1,,2", false},
                                           FailureCase{dtLong, "-1", true}, FailureCase{dtLong, "4294967296", true},
                                           FailureCase{dtSByte, "128", true}, FailureCase{dtSShort, "-32769", true},
                                           FailureCase{dtSLong, "2147483648", false}, FailureCase{dtIfd, "1.5", false},
                                           FailureCase{dtFloat, "1e39", true}, FailureCase{dtFloat, "abc", false},
                                           FailureCase{dtDouble, "1e400", false}));

// The refused text leaves the old value, whose count 5 is the four letters plus the closing zero;
// with enforcement off, the accented text of five bytes plus the zero makes six.
TEST(TagText, AsciiTextMustBeAsciiOnlyWhileTheOwnerEnforcesIt) {
  const std::string accented = "caf\xC3\xA9";
  TExifData data;
  TExifTag& tag = data.Sections(TExifIfdKind::ikPrimary).Add(0x010F, dtAscii, 0);
  tag.SetAsString("cafe");
  EXPECT_THROW(tag.SetAsString(accented), ENotOnlyASCIIError);
  EXPECT_EQ(tag.AsString(), "cafe");
  EXPECT_EQ(tag.ElementCount(), 5);

  data.SetEnforceASCII(false);
  tag.SetAsString(accented);
  EXPECT_EQ(tag.ElementCount(), 6);

  // A tag of no section has nobody to enforce it.
  TExifTag loose(nullptr, 0x010F, dtAscii, 0);
  loose.SetAsString(accented);
  EXPECT_EQ(loose.AsString(), accented);
}

// The two wide tags here store UTF-16 code units low byte first, ending with a zero unit: "AB"
// gives 41 00 42 00 00 00, count 6.
TEST(TagText, WideStringTagsHoldUtf16) {
  TExtendableExifSection primary(nullptr, TExifIfdKind::ikPrimary);
  TExtendableExifSection exif(nullptr, TExifIfdKind::ikExif);
  TExifTag title(&primary, 0x9C9B, dtByte, 0);
  title.SetAsString("AB");
  EXPECT_TRUE(title.IsWideStringTag());
  EXPECT_EQ(title.ElementCount(), 6);
  EXPECT_EQ(DataOf(title), MakeBytes({0x41, 0, 0x42, 0, 0, 0}));
  // ReplaceData with the same bytes drops the kept text, so AsString must decode the bytes
  // themselves.
  title.ReplaceData(title.Data());  // forget the written text
  EXPECT_EQ(title.AsString(), "AB");

  TExifTag subject(&primary, 0x9C9F, dtByte, 0);
  subject.SetAsString("\xC3\xA9\xF0\x9F\x98\x80");  // é and an emoji: one unit, then a pair
  EXPECT_EQ(DataOf(subject), MakeBytes({0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}));
  subject.ReplaceData(subject.Data());
  EXPECT_EQ(subject.AsString(), "\xC3\xA9\xF0\x9F\x98\x80");

  struct NotWide {
    TExifSection* section;
    std::uint16_t id;
    TExifDataType type;
  };
  // Each row breaks one condition: a section other than the primary one, no section, an ID one
  // below 0x9C9B or one above 0x9C9F, or a type other than byte.
  const NotWide others[] = {{&exif, 0x9C9B, dtByte},
                            {nullptr, 0x9C9B, dtByte},
                            {&primary, 0x9C9A, dtByte},
                            {&primary, 0x9CA0, dtByte},
                            {&primary, 0x9C9C, dtUndefined}};
  for (const auto& other : others) {
    TExifTag tag(other.section, other.id, other.type, 0);
    EXPECT_FALSE(tag.IsWideStringTag()) << other.id;
  }
  TExifTag inExif(&exif, 0x9C9B, dtByte, 0);
  SetValue(inExif, dtByte, MakeBytes({0x41, 0, 0, 0}));
  // Outside the primary section the same bytes read as plain byte elements, not as wide text.
  EXPECT_EQ(inExif.AsString(), "65,0,0,0");
}

}  // namespace
}  // namespace vorlanth
