/*
 * Tests the three version views of TExifData: ExifVersion and FlashPixVersion keep ASCII digits in
 * dtUndefined Exif tags, and GPSVersion keeps plain numbers in a dtByte tag of the GPS section.
 * The kKinds table pairs each view accessor with its section, tag id, type and the bytes it stores
 * for 2.2.1, and most tests loop over that table. Each test either writes raw tag data through the
 * test helpers and reads it back through the view, or calls the view's setters and checks the
 * stored bytes. Other tests check the change count, the XMP packet and the exceptions raised.
 */
#include "metadata/exif/views/exif_version.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/views/flash_info.h"
#include "metadata/xmp/xmp_packet.h"
#include "tests/support/decimal_separator.h"
#include "tests/support/exif_values.h"
#include "tests/support/sealed_exif_data.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using test::Bytes;
using test::BytesOf;
using test::DataOf;
using test::MakeBytes;

// These are the tag ids the views are expected to address; the GPS version tag has id zero within
// the GPS section.
constexpr std::uint16_t kExifVersion = 0x9000;
constexpr std::uint16_t kFlashPixVersion = 0xA000;
constexpr std::uint16_t kGPSVersionID = 0;

// Bundles the three accessor results so that a whole version compares in a single EXPECT_EQ; the
// defaulted operator== compares the three members one by one.
struct Elements {
  int major, minor, release;
  friend bool operator==(const Elements&, const Elements&) = default;
};

Elements ElementsOf(const TCustomExifVersion& version) { return {version.Major(), version.Minor(), version.Release()}; }

// Lets gtest print a failing Elements as major.minor.release.
std::ostream& operator<<(std::ostream& out, const Elements& e) {
  return out << e.major << "." << e.minor << "." << e.release;
}

// The three views over the same data, with their layouts.
struct VersionKind {
  const char* name;
  TCustomExifVersion& (*view)(TExifData&);
  TExifIfdKind kind;
  std::uint16_t id;
  TExifDataType type;
  Bytes stored221;  // the version 2.2.1 as the kind stores it
};

// The stored221 bytes differ by layout: the digit kinds hold the characters of "0221", while the
// GPS kind holds the numbers 2, 2, 1 followed by a zero byte.
const VersionKind kKinds[] = {
    {"ExifVersion", [](TExifData& d) -> TCustomExifVersion& { return d.ExifVersion(); }, ikExif, kExifVersion,
     dtUndefined, BytesOf("0221")},
    {"FlashPixVersion", [](TExifData& d) -> TCustomExifVersion& { return d.FlashPixVersion(); }, ikExif,
     kFlashPixVersion, dtUndefined, BytesOf("0221")},
    {"GPSVersion", [](TExifData& d) -> TCustomExifVersion& { return d.GPSVersion(); }, ikGps, kGPSVersionID, dtByte,
     MakeBytes({2, 2, 1, 0})},
};

TEST(ExifVersion, ReadsTheElementsOfItsLayout) {
  for (const auto& k : kKinds) {
    TExifData data;
    TCustomExifVersion& version = k.view(data);
    EXPECT_EQ(version.SectionKind(), k.kind) << k.name;
    EXPECT_EQ(version.TagID(), k.id) << k.name;
    // With no tag present, every element reads 0 and AsString gives an empty string.
    EXPECT_EQ(ElementsOf(version), (Elements{0, 0, 0})) << k.name;
    EXPECT_EQ(version.AsString(), "") << k.name;

    // Add creates the tag with zero elements, and SetValue then fills it with the kind's own bytes
    // for 2.2.1.
    test::SetValue(data.Sections(k.kind).Add(k.id, k.type, 0), k.type, k.stored221);
    EXPECT_EQ(ElementsOf(version), (Elements{2, 2, 1})) << k.name;
    // AsString writes the major, then the decimal separator, then the minor and release digits
    // with nothing between them, so 2.2.1 prints as "2.21".
    EXPECT_EQ(version.AsString(), "2.21") << k.name;
    // The scope makes the comma the decimal separator until the end of this loop iteration, and
    // AsString follows it.
    test::TDecimalSeparatorScope comma(',');
    EXPECT_EQ(version.AsString(), "2,21") << k.name;
  }
}

TEST(ExifVersion, DigitLayoutReadsZeroBytesAsZeroAndNothingChecksTheDigits) {
  TExifData data;
  test::SetValue(data.Sections(ikExif).Add(kExifVersion, dtUndefined, 0), dtUndefined, MakeBytes({'0', '2', 0, 'A'}));
  // Bytes '0','2',0,'A' give major 2 from the first two digits, minor 0 from the zero byte, and
  // release 17 because 'A' minus '0' is 65 minus 48.
  EXPECT_EQ(ElementsOf(data.ExifVersion()), (Elements{2, 0, 17}));
  // With the element count cut to two, the minor and release positions fall outside the data, so
  // both read 0.
  data.Sections(ikExif).Find(kExifVersion)->SetElementCount(2);
  EXPECT_EQ(ElementsOf(data.ExifVersion()), (Elements{2, 0, 0}));
}

TEST(ExifVersion, VersionWrittenIntoAnAbsentTagGetsTheFullStandardLayout) {
  for (const auto& k : kKinds) {
    TExifData data;
    int changes = 0;
    data.SetOnChange([&](TObject*) { ++changes; });
    // SetMinor on an absent tag creates the tag with major and release at 0, which is 0,2,0,0 for
    // GPS and "0020" for the digit kinds.
    k.view(data).SetMinor(2);
    const TExifTag* tag = data.Sections(k.kind).Find(k.id);
    ASSERT_NE(tag, nullptr) << k.name;
    EXPECT_EQ(tag->DataType(), k.type) << k.name;
    EXPECT_EQ(DataOf(*tag), k.type == dtByte ? MakeBytes({0, 2, 0, 0}) : BytesOf("0020")) << k.name;
    // Creating and filling the tag together raise OnChange exactly once.
    EXPECT_EQ(changes, 1) << k.name;
  }
}

TEST(ExifVersion, PresentTagKeepsItsLengthAndFirstByte) {
  TExifData data;
  TExifSection& exif = data.Sections(ikExif);
  test::SetValue(exif.Add(kExifVersion, dtAscii, 0), dtAscii, MakeBytes({'9', '1'}));
  // The two-byte ASCII value '9','1' becomes '9','1','3'. The first byte survives, the minor goes
  // into the third byte, and the type is rewritten as dtUndefined.
  data.ExifVersion().SetMinor(3);
  EXPECT_EQ(DataOf(*exif.Find(kExifVersion)), MakeBytes({'9', '1', '3'}));
  EXPECT_EQ(exif.Find(kExifVersion)->DataType(), dtUndefined);
  // A five-byte value keeps its extra trailing byte, because SetMajor changes only the second
  // digit.
  test::SetValue(exif.Add(kFlashPixVersion, dtUndefined, 0), dtUndefined, BytesOf("01000"));
  data.FlashPixVersion().SetMajor(2);
  EXPECT_EQ(DataOf(*exif.Find(kFlashPixVersion)), BytesOf("02000"));
}

TEST(ExifVersion, ElementAboveNineIsRefused) {
  TExifData data;
  // Only 0 to 9 fit. A larger value throws ERangeError before anything is written, so the data
  // stays empty.
  EXPECT_THROW(data.ExifVersion().SetMajor(10), ERangeError);
  EXPECT_THROW(data.GPSVersion().SetRelease(10), ERangeError);
  EXPECT_TRUE(data.IsEmpty());
}

TEST(ExifVersion, AsStringTakesMajorSeparatorMinorRelease) {
  struct Case {
    const char* text;
    Elements expected;
    const char* readBack;
  };
  // The first character is the major and the next character is skipped whatever it is, so "2x21"
  // parses like "2.21". Up to two further digits give the minor and release, and any extra
  // characters are dropped. A zero major reads back as "" even though the elements are stored.
  const Case cases[] = {
      {"2.2", {2, 2, 0}, "2.20"},  {"2", {2, 0, 0}, "2.00"}, {"2x21", {2, 2, 1}, "2.21"},
      {"2.21", {2, 2, 1}, "2.21"}, {"0.21", {0, 2, 1}, ""},  {"2.219", {2, 2, 1}, "2.21"},
      {"2.", {2, 0, 0}, "2.00"},
  };
  for (const auto& k : kKinds) {
    for (const auto& c : cases) {
      TExifData data;
      k.view(data).SetAsString(c.text);
      EXPECT_EQ(ElementsOf(k.view(data)), c.expected) << k.name << " " << c.text;
      EXPECT_EQ(k.view(data).AsString(), c.readBack) << k.name << " " << c.text;
    }
  }
}

TEST(ExifVersion, AsStringRefusesANonDigitAfterStoringTheElementsBeforeIt) {
  TExifData data;
  // A non-digit major throws before any write.
  EXPECT_THROW(data.ExifVersion().SetAsString("x2"), ERangeError);
  EXPECT_TRUE(data.IsEmpty());
  // In "3.x" the major 3 is stored before the 'x' fails as the minor, which leaves "0300" behind.
  EXPECT_THROW(data.ExifVersion().SetAsString("3.x"), ERangeError);
  EXPECT_EQ(DataOf(*data.Sections(ikExif).Find(kExifVersion)), BytesOf("0300"));
  // An empty string removes the tag.
  data.ExifVersion().SetAsString("");
  EXPECT_TRUE(data.IsEmpty());
}

// Elements travel through the accessors, so the digit and the number layouts
// convert into each other.
TEST(ExifVersion, AssignConvertsBetweenTheKinds) {
  for (const auto& from : kKinds) {
    for (const auto& to : kKinds) {
      TExifData source, target;
      test::SetValue(source.Sections(from.kind).Add(from.id, from.type, 0), from.type, from.stored221);
      // Assign goes through Major, Minor and Release, so a digit source fills a GPS target with
      // numbers, and a GPS source fills a digit target with digits.
      to.view(target).Assign(from.view(source));
      const TExifTag* tag = target.Sections(to.kind).Find(to.id);
      ASSERT_NE(tag, nullptr) << from.name << " to " << to.name;
      EXPECT_EQ(DataOf(*tag), to.stored221) << from.name << " to " << to.name;
    }
  }
}

TEST(ExifVersion, AssignOfNoneOrAZeroMajorRemovesTheTag) {
  TExifData data, zero;
  data.ExifVersion().SetAsString("2.2");
  // A source view without a tag reads as no version, and the target's tag is removed.
  data.ExifVersion().Assign(zero.ExifVersion());
  EXPECT_TRUE(data.IsEmpty());
  data.GPSVersion().SetAsString("2.2");
  data.GPSVersion().Assign(nullptr);
  EXPECT_TRUE(data.IsEmpty());
  zero.ExifVersion().SetAsString("0.21");
  data.ExifVersion().SetAsString("2.2");
  // A source with major 0 also counts as no version, even though its minor and release are set.
  data.ExifVersion().Assign(zero.ExifVersion());
  EXPECT_TRUE(data.IsEmpty());
}

TEST(ExifVersion, AssignOfAnotherClassRaisesAndChangesNothing) {
  TExifData data;
  data.ExifVersion().SetAsString("2.2");
  // The Flash view is another class: Assign throws EConvertError and the version keeps "2.20".
  EXPECT_THROW(data.ExifVersion().Assign(data.Flash()), EConvertError);
  EXPECT_EQ(data.ExifVersion().AsString(), "2.20");
}

TEST(ExifVersion, VersionsTouchNoXMP) {
  TExifData source, data;
  // Even under upAddOrUpdate, setting, assigning and clearing every version kind leaves the XMP
  // packet empty.
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  source.ExifVersion().SetAsString("2.3");
  for (const auto& k : kKinds) {
    k.view(data).SetAsString("2.2");
    k.view(data).Assign(source.ExifVersion());
    k.view(data).Assign(nullptr);
  }
  EXPECT_TRUE(data.XMPPacket().IsEmpty());
}

TEST(ExifVersion, PlainContainerWritesOnlyIntoATagItRead) {
  TCustomExifData plain;
  // A plain TCustomExifData refuses to create the tag.
  EXPECT_THROW(plain.ExifVersion().SetAsString("2.2"), EIllegalEditOfExifData);

  test::TSealedExifData read;
  read.ExifVersion().SetAsString("2.1");
  read.Seal();
  // After Seal, the ExifVersion tag that already exists can still be rewritten, but creating the
  // absent GPS version throws.
  read.ExifVersion().SetAsString("2.3");
  EXPECT_EQ(read.ExifVersion().AsString(), "2.30");
  EXPECT_THROW(read.GPSVersion().SetMajor(2), EIllegalEditOfExifData);
}

}  // namespace
}  // namespace vorlanth
