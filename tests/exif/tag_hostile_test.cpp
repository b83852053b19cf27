// Tags with type numbers and counts that no well-formed block holds. Run
// under the sanitizers, these show that no operation touches a byte outside
// a tag's own buffer, and that a tag's size always agrees with its bytes.
#include <gtest/gtest.h>

#include <limits>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/section.h"
#include "platform/exceptions.h"
#include "tests/support/exif_values.h"

namespace vorlanth {
namespace {

using enum TExifDataType;
using test::MakeBytes;

// The extremes of a signed 32-bit count or index: kIntMin has no positive counterpart, and kIntMax
// times any element size of 2 or more no longer fits in 32 bits.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
// Type numbers that the first test treats as having no element size: 0, the two numbers just past
// 13 (the highest type number the other tests loop to), and the largest byte and word values.
constexpr std::uint16_t kSizelessTypes[] = {0, 14, 15, 16, 255, 0xFFFF};
// Counts from empty and small through the signed extremes; the tests expect each negative count to
// act as zero elements.
constexpr std::int32_t kHostileCounts[] = {0, 1, 2, 5, kIntMax, -1, kIntMin};
// Indexes on both sides of a value of zero to two elements, plus the extremes, so each
// index-against-count check is tried from below and above.
constexpr int kHostileIndexes[] = {0, 1, 2, -1, kIntMax, kIntMin};
// Plain numbers, and the numbers that make a tag a padding or a wide-string tag.
constexpr std::uint16_t kIds[] = {0x0100, 0xEA1C, 0x9C9B};

// Casts any number, including ones no enumerator names, to the type enum so the tests can reach
// out-of-range type codes.
TExifDataType Type(unsigned number) { return static_cast<TExifDataType>(number); }

// Size and bytes agree, and a type without element size holds no elements.
void ExpectConsistent(const TExifTag& tag) {
  EXPECT_GE(tag.ElementCount(), 0);
  // The size is recomputed in size_t from count and element size, e.g. 3 rationals of 8 bytes give
  // 24; the check above has already ruled out a negative count before the cast.
  EXPECT_EQ(tag.DataSize(), static_cast<std::size_t>(tag.ElementCount()) * ElementSize(tag.DataType()));
  // The bytes actually held must be exactly DataSize, so nothing reads or writes past what the
  // size reports.
  EXPECT_EQ(tag.Data().size(), tag.DataSize());
  if (ElementSize(tag.DataType()) == 0) {
    EXPECT_EQ(tag.ElementCount(), 0);
  }
}

// Every getter at every hostile index; all must give the defaults.
void ExpectOnlyDefaults(const TExifSection& section, std::uint16_t id) {
  for (int index : kHostileIndexes) {
    // 7 differs from the zero bytes a new tag starts with, so a getter that read the buffer
    // instead of falling back to its default would show.
    EXPECT_EQ(section.GetByteValue(id, index, 7), 7);
    EXPECT_EQ(section.GetWordValue(id, index, 7), 7);
    EXPECT_EQ(section.GetLongIntValue(id, index, 7), 7);
    EXPECT_EQ(section.GetFractionValue(id, index, {7, 7}), (TRationalValue{7, 7}));
  }
}

// For every sizeless type and hostile count, Add must yield an empty tag, every setter must leave
// it empty, and every getter must return its default.
TEST(HostileTag, TypesWithoutElementSizeHoldNoElements) {
  for (std::uint16_t number : kSizelessTypes) {
    for (std::int32_t count : kHostileCounts) {
      TExifData data;
      TExifSection& primary = data.Sections(TExifIfdKind::ikPrimary);
      for (std::uint16_t id : kIds) {
        TExifTag& tag = primary.Add(id, Type(number), count);
        // With no element size even kIntMax elements would take no bytes, and the count itself is
        // expected to be forced to zero.
        EXPECT_EQ(tag.ElementCount(), 0) << number << " x " << count;
        EXPECT_EQ(tag.InitialDataSize(), 0u);
        EXPECT_EQ(tag.AsString(), "");
        EXPECT_FALSE(tag.IsPadding());
        EXPECT_FALSE(tag.IsWideStringTag());

        tag.SetElementCount(count);
        tag.UpdateData(Type(number), count);
        tag.UpdateData(Type(number), count, {});
        tag.ReplaceData({});
        // Text naming two elements cannot fit a type with no size and is refused as a conversion
        // error, while the empty text below must succeed.
        EXPECT_THROW(tag.SetAsString("1,2"), EConvertError);
        EXPECT_EQ(tag.AsString(), "");
        tag.SetAsString("");
        ExpectConsistent(tag);

        ExpectOnlyDefaults(primary, id);
        EXPECT_EQ(primary.GetStringValue(id, "d"), "d");
        EXPECT_EQ(primary.GetWideStringValue(id, u"d"), u"d");
        // With a minimum count of 0, TagExists is expected true for type numbers 0, 14 and 15 and
        // false for 255 and 0xFFFF, although all of them hold nothing; a minimum of 1 is never
        // met.
        EXPECT_EQ(primary.TagExists(id, {Type(number)}, 0), number < 16);
        EXPECT_FALSE(primary.TagExists(id, {Type(number)}, 1));
      }
      TExifSection& copy = data.Sections(TExifIfdKind::ikExif);
      // Assign copies every tag into the Exif section, and each copy must be as consistent as its
      // source.
      copy.Assign(primary);
      for (const TExifTag* tag : copy) ExpectConsistent(*tag);
    }
  }
}

// Switching a value of three shorts to a sizeless type must drop all six bytes, and switching back
// to rationals must start from zero elements.
TEST(HostileTag, ChangesToAndFromSizelessTypesStayInsideTheBuffer) {
  for (std::uint16_t number : kSizelessTypes) {
    TExifTag tag(nullptr, 1, dtShort, 0);
    test::SetValue(tag, dtShort, MakeBytes({1, 0, 2, 0, 3, 0}));
    tag.SetDataType(Type(number));
    ExpectConsistent(tag);
    EXPECT_EQ(tag.DataSize(), 0u);
    // Even with kIntMax elements and four bytes offered, a sizeless type keeps nothing.
    tag.UpdateData(Type(number), kIntMax, MakeBytes({1, 2, 3, 4}));
    ExpectConsistent(tag);
    tag.SetDataType(dtRational);
    EXPECT_EQ(tag.ElementCount(), 0);
    tag.SetElementCount(2);
    // Growing to 2 rationals after the sizeless detour gives 16 zero bytes: none of the old short
    // bytes comes back.
    EXPECT_EQ(test::DataOf(tag), test::Bytes(16, 0));
    // Assigning from a sizeless tag of count 9 copies the type and still leaves zero elements.
    tag.Assign(TExifTag(nullptr, 2, Type(number), 9));
    ExpectConsistent(tag);
    EXPECT_EQ(tag.ElementCount(), 0);
  }
}

// For each type 1 through 13, a negative count at construction or through SetElementCount must
// leave zero elements.
TEST(HostileTag, NegativeCountsHoldNoElements) {
  for (unsigned number = 1; number <= 13; ++number) {
    for (std::int32_t count : {-1, -8, kIntMin}) {
      TExifTag tag(nullptr, 1, Type(number), count);
      ExpectConsistent(tag);
      EXPECT_EQ(tag.ElementCount(), 0);
      // Growing to 3 first makes the next call shrink an existing value rather than an already
      // empty one.
      tag.SetElementCount(3);
      tag.SetElementCount(count);
      EXPECT_EQ(tag.ElementCount(), 0) << number;
      // One element with no bytes given is expected to throw ERangeError for each of these types,
      // after which the tag must still be consistent.
      EXPECT_THROW(tag.UpdateData(Type(number), 1, {}), ERangeError);
      ExpectConsistent(tag);
    }
  }
}

TEST(HostileTag, IndexesOutsideTheValueNeverReachIt) {
  for (unsigned number = 1; number <= 13; ++number) {
    for (std::int32_t count : {0, 1, 2}) {
      TExtendableExifSection section(nullptr, TExifIfdKind::ikPrimary);
      section.Add(1, Type(number), count);
      for (int index : kHostileIndexes) {
        // Only indexes outside 0..count-1 are tried, so every getter must return the default 7.
        if (index >= 0 && index < count) continue;
        EXPECT_EQ(section.GetByteValue(1, index, 7), 7);
        EXPECT_EQ(section.GetWordValue(1, index, 7), 7);
        EXPECT_EQ(section.GetLongIntValue(1, index, 7), 7);
        EXPECT_EQ(section.GetFractionValue(1, index, {7, 7}), (TRationalValue{7, 7}));
      }
      // SetFractionValue at index kIntMax is expected to return without throwing for every type,
      // while the other setters at out-of-range indexes throw ERangeError; the tag must be
      // consistent afterwards either way.
      section.SetFractionValue(1, kIntMax, Type(number), {0, 0});
      EXPECT_THROW(section.SetRationalValue(1, kIntMax, {1, 1}), ERangeError);
      EXPECT_THROW(section.SetByteValue(1, -1, 1), ERangeError);
      EXPECT_THROW(section.SetWordValue(1, kIntMin, 1), ERangeError);
      ExpectConsistent(*section.Find(1));
    }
  }
}

// Every text operation on every type number, count and kind of ID: the
// sanitizers see any stray access; the tag must stay consistent throughout.
TEST(HostileTag, TextOperationsOnAnyTypeStayInsideTheBuffer) {
  // Empty text, plain numbers, a negative fraction, hex digits, a quoted element, letters, a
  // non-ASCII byte pair and empty elements.
  const char* texts[] = {"", "1", "1,2,3", "-1/2", "0a1B", "\"1, 2\" 3", "x", "AB", "\xC3\xA9", ",,"};
  for (unsigned number = 0; number <= 17; ++number) {
    for (std::int32_t count : {0, 1, 2, 3}) {
      for (std::uint16_t id : kIds) {
        TExifData data;
        // With ASCII enforcement off, non-ASCII text reaches each type's own conversion instead of
        // being refused before it.
        data.SetEnforceASCII(false);
        TExifSection& primary = data.Sections(TExifIfdKind::ikPrimary);
        TExifTag& tag = primary.Add(id, Type(number), count);
        for (const char* text : texts) {
          // Results are discarded: each call is made only so the sanitizers watch the read.
          static_cast<void>(tag.AsString());
          try {
            tag.SetAsString(text);
          } catch (const Exception&) {
            // conversion and range errors leave the tag as it was
          }
          ExpectConsistent(tag);
          static_cast<void>(tag.AsString());
          static_cast<void>(tag.IsPadding());
          static_cast<void>(primary.GetStringValue(id));
          static_cast<void>(primary.GetWideStringValue(id));
          static_cast<void>(primary.GetDateTimeValue(id, id));
          for (int index : kHostileIndexes) {
            static_cast<void>(primary.GetByteValue(id, index, 0));
            static_cast<void>(primary.GetWordValue(id, index, 0));
            static_cast<void>(primary.GetLongIntValue(id, index, 0));
            static_cast<void>(primary.GetFractionValue(id, index));
          }
          // Setting the count back after each text puts every following text onto a value of the
          // same size.
          tag.SetElementCount(count);
          ExpectConsistent(tag);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vorlanth
