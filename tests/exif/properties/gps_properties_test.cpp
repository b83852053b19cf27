/*
 * Tests the GPS section's named properties: the tag-to-XMP-name lookup, the ASCII texts, the
 * altitude reference byte and the one-letter reference tags. The letter properties share one table
 * whose rows wrap each typed getter and setter in functions taking int ordinals. One loop
 * therefore checks every letter, its mirror, clearing with ordinal 0, and rejection of the ordinal
 * one past the last letter. The rules for reading stored letters are checked on GPSSpeedRef alone.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/gps_tag_names.h"
#include "tests/support/exif_values.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using enum TXMPSchemaKind;
using test::DataOf;
using test::MakeBytes;

// For each id, FindGPSTagXMPName gives nullopt where GPSTagXMPName gives an empty string; ids
// without a name, up to 0xFFFF, must agree in both forms.
TEST(GPSTagNames, BothLookupsAgreeAndTheLettersHaveNone) {
  struct Case {
    std::uint16_t id;
    std::optional<std::string_view> name;
  };
  const Case cases[] = {
      {0, "GPSVersionID"}, {1, std::nullopt},       {2, "GPSLatitude"}, {7, "GPSTimeStamp"},
      {9, "GPSStatus"},    {12, "GPSSpeedRef"},     {19, std::nullopt}, {22, "GPSDestLongitude"},
      {25, std::nullopt},  {26, "GPSDestDistance"}, {29, std::nullopt}, {30, "GPSDifferential"},
      {31, std::nullopt},  {0xFFFF, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindGPSTagXMPName(c.id), c.name) << c.id;
    EXPECT_EQ(GPSTagXMPName(c.id), c.name.value_or("")) << c.id;
  }
}

struct GPSText {
  const char* name;
  std::uint16_t id;
  std::string (TCustomExifData::*get)() const;
  void (TCustomExifData::*set)(std::string_view);
  // Empty when the name table has no XMP name for the tag, as for the date stamp, so nothing may
  // be mirrored.
  std::vector<TXMPMirror> mirrors;
};

TEST(GPSTexts, StoreAsciiAndMirrorWhereTheNameTableHasAName) {
  const GPSText texts[] = {
      {"GPSSatellites",
       8,
       &TCustomExifData::GPSSatellites,
       &TCustomExifData::SetGPSSatellites,
       {{skExif, "GPSSatellites"}}},
      {"GPSMapDatum", 18, &TCustomExifData::GPSMapDatum, &TCustomExifData::SetGPSMapDatum, {{skExif, "GPSMapDatum"}}},
      {"GPSDateStamp", 29, &TCustomExifData::GPSDateStamp, &TCustomExifData::SetGPSDateStamp, {}},
  };
  for (const auto& t : texts) {
    TExifData data;
    data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
    (data.*t.set)("WGS-84");
    // ASCII values are stored with a terminating zero byte, so "WGS-84" takes seven bytes.
    EXPECT_EQ(DataOf(*data.Sections(ikGps).Find(t.id)), test::BytesOf(std::string_view("WGS-84\0", 7))) << t.name;
    EXPECT_EQ((data.*t.get)(), "WGS-84") << t.name;
    // With no mirror name the packet stays empty even under the add-or-update policy.
    if (t.mirrors.empty()) {
      EXPECT_TRUE(data.XMPPacket().IsEmpty()) << t.name;
    }
    (data.*t.set)("");
    EXPECT_TRUE(data.IsEmpty()) << t.name;

    test::ExpectMirrorUnderEveryPolicy({t.name, [&](TExifData& d) { (d.*t.set)("WGS-84"); }, t.mirrors, "WGS-84"});
  }
  TExifData data;
  // The UTF-8 two-byte sequence is not ASCII, so the setter throws ENotOnlyASCIIError and no tag
  // is left behind.
  EXPECT_THROW(data.SetGPSMapDatum("\xC3\xA9"), ENotOnlyASCIIError);
  EXPECT_TRUE(data.IsEmpty());
}

TEST(GPSAltitudeRef, ReadsZeroAsAboveOneAsBelowAndAnythingElseAsMissing) {
  struct Case {
    std::optional<std::uint8_t> stored;
    TGPSAltitudeRef expected;
  };
  using enum TGPSAltitudeRef;
  // Only bytes 0 and 1 have a meaning; any other stored byte reads the same as a missing tag.
  const Case cases[] = {{0, alAboveSeaLevel}, {1, alBelowSeaLevel}, {2, alTagMissing}, {std::nullopt, alTagMissing}};
  for (const auto& c : cases) {
    TExifData data;
    if (c.stored) data.Sections(ikGps).SetByteValue(5, 0, *c.stored);
    EXPECT_EQ(data.GPSAltitudeRef(), c.expected);
  }
}

TEST(GPSAltitudeRef, WritesTheByteAndMirrorsTheNumber) {
  using enum TGPSAltitudeRef;
  TExifData data;
  data.SetGPSAltitudeRef(alBelowSeaLevel);
  // The reference is one byte of type dtByte, not a short.
  EXPECT_EQ(data.Sections(ikGps).Find(5)->DataType(), dtByte);
  EXPECT_EQ(DataOf(*data.Sections(ikGps).Find(5)), MakeBytes({1}));
  data.SetGPSAltitudeRef(alAboveSeaLevel);
  EXPECT_EQ(DataOf(*data.Sections(ikGps).Find(5)), MakeBytes({0}));
  data.SetGPSAltitudeRef(alTagMissing);
  EXPECT_TRUE(data.IsEmpty());
  // An ordinal outside the named enumerators throws ERangeError.
  EXPECT_THROW(data.SetGPSAltitudeRef(static_cast<TGPSAltitudeRef>(3)), ERangeError);

  const std::vector<TXMPMirror> target = {{skExif, "GPSAltitudeRef"}};
  test::ExpectMirrorUnderEveryPolicy(
      {"above", [](TExifData& d) { d.SetGPSAltitudeRef(alAboveSeaLevel); }, target, "0"});
  test::ExpectMirrorUnderEveryPolicy(
      {"below", [](TExifData& d) { d.SetGPSAltitudeRef(alBelowSeaLevel); }, target, "1"});
  test::ExpectMirrorUnderEveryPolicy(
      {"missing", [](TExifData& d) { d.SetGPSAltitudeRef(alTagMissing); }, target, std::nullopt});
}

// One row per reference property: its tag, its letters in ordinal order and
// its XMP name (none for GPSDestDistanceRef), driven through the ordinals.
struct LetterProperty {
  const char* name;
  std::uint16_t id;
  std::string_view letters;
  std::optional<std::string_view> xmpName;
  // get and set convert between the enum and int, so rows of different enum types fit in one
  // vector.
  std::function<int(const TExifData&)> get;
  std::function<void(TExifData&, int)> set;
};

// Builds a row from a typed getter and setter and captures the member pointers by value in lambdas
// that cast between TEnum and int.
template <class TEnum>
LetterProperty Letters(const char* name, std::uint16_t id, std::string_view letters,
                       std::optional<std::string_view> xmpName, TEnum (TCustomExifData::*get)() const,
                       void (TCustomExifData::*set)(TEnum)) {
  return {name,
          id,
          letters,
          xmpName,
          [get](const TExifData& d) { return static_cast<int>((d.*get)()); },
          [set](TExifData& d, int ordinal) { (d.*set)(static_cast<TEnum>(ordinal)); }};
}

std::vector<LetterProperty> LetterProperties() {
  using D = TCustomExifData;
  // Letters are in ordinal order, so for GPSSpeedRef ordinal 1 writes "K", 2 writes "M" and 3
  // writes "N".
  return {
      Letters("GPSStatus", 9, "AV", "GPSStatus", &D::GPSStatus, &D::SetGPSStatus),
      Letters("GPSMeasureMode", 10, "23", "GPSMeasureMode", &D::GPSMeasureMode, &D::SetGPSMeasureMode),
      Letters("GPSSpeedRef", 12, "KMN", "GPSSpeedRef", &D::GPSSpeedRef, &D::SetGPSSpeedRef),
      Letters("GPSTrackRef", 14, "TM", "GPSTrackRef", &D::GPSTrackRef, &D::SetGPSTrackRef),
      Letters("GPSImgDirectionRef", 16, "TM", "GPSImgDirectionRef", &D::GPSImgDirectionRef, &D::SetGPSImgDirectionRef),
      Letters("GPSDestBearingRef", 23, "TM", "GPSDestBearingRef", &D::GPSDestBearingRef, &D::SetGPSDestBearingRef),
      Letters("GPSDestDistanceRef", 25, "KMN", std::nullopt, &D::GPSDestDistanceRef, &D::SetGPSDestDistanceRef),
  };
}

TEST(GPSReferenceLetters, EachOrdinalWritesItsLetterAndMirrorsIt) {
  for (const auto& p : LetterProperties()) {
    // Ordinals start at 1, and the letter index is the ordinal minus one.
    for (int ordinal = 1; ordinal <= static_cast<int>(p.letters.size()); ++ordinal) {
      const std::string letter(1, p.letters[static_cast<std::size_t>(ordinal - 1)]);
      TExifData data;
      p.set(data, ordinal);
      EXPECT_EQ(data.Sections(ikGps).GetStringValue(p.id), letter) << p.name;
      EXPECT_EQ(p.get(data), ordinal) << p.name;
      std::vector<TXMPMirror> targets;
      if (p.xmpName) targets.push_back({skExif, *p.xmpName});
      test::ExpectMirrorUnderEveryPolicy({p.name, [&](TExifData& d) { p.set(d, ordinal); }, targets, letter});
    }
    TExifData data;
    data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
    p.set(data, 1);
    if (!p.xmpName) {
      EXPECT_TRUE(data.XMPPacket().IsEmpty()) << p.name;
    }
    // Ordinal 0 clears the tag and, for rows with an XMP name, removes the mirrored property.
    p.set(data, 0);
    EXPECT_TRUE(data.IsEmpty()) << p.name;
    if (p.xmpName) {
      EXPECT_EQ(test::XMPValue(data.XMPPacket(), skExif, *p.xmpName), std::nullopt) << p.name;
    }
    // One past the last letter throws ERangeError and leaves the cleared container empty.
    EXPECT_THROW(p.set(data, static_cast<int>(p.letters.size()) + 1), ERangeError) << p.name;
    EXPECT_TRUE(data.IsEmpty()) << p.name;
  }
}

TEST(GPSReferenceLetters, ReadTheFirstCharacterInEitherCase) {
  struct Case {
    std::string stored;
    int expected;
  };
  // Only the first character counts, in either case, so "Mph" reads as M; an unknown letter, an
  // empty string or a leading space reads 0.
  const Case cases[] = {{"k", 1}, {"K", 1}, {"Mph", 2}, {"n", 3}, {"X", 0}, {"", 0}, {" K", 0}};
  for (const auto& c : cases) {
    TExifData data;
    data.Sections(ikGps).Add(12, dtAscii, 0).SetAsString(c.stored);
    EXPECT_EQ(static_cast<int>(data.GPSSpeedRef()), c.expected) << "[" << c.stored << "]";
  }
  TExifData data;
  // A short holding the character code of 'K' is not read as a letter, because only ASCII text is
  // accepted.
  data.Sections(ikGps).SetWordValue(12, 0, 'K');
  EXPECT_EQ(data.GPSSpeedRef(), TGPSSpeedRef::srMissingOrInvalid);
}

}  // namespace
}  // namespace vorlanth
