/*
 * Tests the numeric properties kept in the Exif section: pixel width and height, the 35 mm focal
 * length and the maker-note data offset. For width and height, each case seeds a tag of a given
 * type and count, sets a value and checks the resulting data type, bytes and read-back. It then
 * checks the unsigned decimal XMP text. Plain and sealed containers show that the width write may
 * change an existing short tag but not add a new one.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "tests/support/exif_values.h"
#include "tests/support/sealed_exif_data.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using enum TXMPSchemaKind;
using test::DataOf;
using test::HostBytes;

constexpr std::uint16_t kWidth = 40962;
constexpr std::uint16_t kHeight = 40963;

// Row pairing a dimension's tag, getter and setter with its XMP property name in the exif schema.
struct PixelDimension {
  const char* name;
  std::uint16_t id;
  std::uint32_t (TCustomExifData::*get)() const;
  void (TCustomExifData::*set)(std::uint32_t);
  const char* xmpName;
};

const PixelDimension kPixelDimensions[] = {
    {"ExifImageWidth", kWidth, &TCustomExifData::ExifImageWidth, &TCustomExifData::SetExifImageWidth,
     "PixelXDimension"},
    {"ExifImageHeight", kHeight, &TCustomExifData::ExifImageHeight, &TCustomExifData::SetExifImageHeight,
     "PixelYDimension"},
};

// A single SHORT that a camera wrote stays SHORT while the value fits.
TEST(PixelDimensions, KeepASingleShortWhileTheValueFitsAndAddALong) {
  struct Case {
    const char* label;
    std::optional<TExifDataType> typeBefore;
    int countBefore;
    std::uint32_t value;
    TExifDataType type;
    test::Bytes bytes;
  };
  // An existing single short is kept only while the value fits in 16 bits, so 640 stays a short
  // and 70000 forces a long. Two shorts, a long, a rational or a new tag all end as one long, and
  // 3000000000 checks values past the signed 32-bit range.
  const Case cases[] = {
      {"short stays short", dtShort, 1, 640, dtShort, HostBytes<std::uint16_t>({640})},
      {"short becomes long", dtShort, 1, 70000, dtLong, HostBytes<std::uint32_t>({70000})},
      {"two shorts become one long", dtShort, 2, 640, dtLong, HostBytes<std::uint32_t>({640})},
      {"long stays long", dtLong, 1, 640, dtLong, HostBytes<std::uint32_t>({640})},
      {"rational becomes long", dtRational, 1, 640, dtLong, HostBytes<std::uint32_t>({640})},
      {"a new tag is long", std::nullopt, 0, 640, dtLong, HostBytes<std::uint32_t>({640})},
      {"zero is stored", std::nullopt, 0, 0, dtLong, HostBytes<std::uint32_t>({0})},
      {"beyond the signed range", std::nullopt, 0, 3000000000u, dtLong, HostBytes<std::uint32_t>({3000000000u})},
  };
  for (const auto& p : kPixelDimensions) {
    for (const auto& c : cases) {
      TExifData data;
      // Seeds the tag with the stated type and count before the setter runs.
      if (c.typeBefore) data.Sections(ikExif).Add(p.id, *c.typeBefore, c.countBefore);
      (data.*p.set)(c.value);
      const TExifTag* tag = data.Sections(ikExif).Find(p.id);
      ASSERT_NE(tag, nullptr) << p.name << ", " << c.label;
      EXPECT_EQ(tag->DataType(), c.type) << p.name << ", " << c.label;
      EXPECT_EQ(DataOf(*tag), c.bytes) << p.name << ", " << c.label;
      EXPECT_EQ((data.*p.get)(), c.value) << p.name << ", " << c.label;
    }
  }
}

TEST(PixelDimensions, MirrorTheUnsignedDecimalText) {
  for (const auto& p : kPixelDimensions) {
    for (std::uint32_t value : {0u, 640u, 3000000000u}) {
      test::ExpectMirrorUnderEveryPolicy(
          {p.name, [&](TExifData& data) { (data.*p.set)(value); }, {{skExif, p.xmpName}}, std::to_string(value)});
    }
  }
}

TEST(PixelDimensions, PlainContainerChangesAShortButAddsNothing) {
  TCustomExifData plain;
  // A plain container cannot add the missing width tag.
  EXPECT_THROW(plain.SetExifImageWidth(640), EIllegalEditOfExifData);

  test::TSealedExifData read;
  // A one-short width tag exists before Seal(), so the later write only changes a tag that is
  // already there.
  read.Sections(ikExif).Add(kWidth, dtShort, 1);
  read.Seal();
  read.SetExifImageWidth(70000);  // four bytes always fit
  EXPECT_EQ(read.ExifImageWidth(), 70000u);
  // Even in the sealed container the short becomes a long to hold 70000.
  EXPECT_EQ(read.Sections(ikExif).Find(kWidth)->DataType(), dtLong);
}

TEST(FocalLengthIn35mmFilm, StoresZeroAndMirrorsIt) {
  TExifData data;
  data.SetFocalLengthIn35mmFilm(0);
  // Zero is stored as a short rather than clearing the tag, unlike the enumerated properties.
  EXPECT_EQ(DataOf(*data.Sections(ikExif).Find(41989)), HostBytes<std::uint16_t>({0}));
  data.SetFocalLengthIn35mmFilm(112);
  EXPECT_EQ(data.FocalLengthIn35mmFilm(), 112);
  EXPECT_EQ(data.Sections(ikExif).Find(41989)->DataType(), dtShort);
  for (std::uint16_t value : {0, 112, 65535}) {
    test::ExpectMirrorUnderEveryPolicy({"FocalLengthIn35mmFilm",
                                        [&](TExifData& d) { d.SetFocalLengthIn35mmFilm(value); },
                                        {{skExif, "FocalLengthIn35mmFilm"}},
                                        std::to_string(value)});
  }
}

TEST(MakerNoteDataOffset, StoresASignedLongWithoutMirror) {
  TExifData data;
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  // Stored as a signed long, and zero also keeps the tag. No XMP is written even under the
  // add-or-update policy.
  data.SetMakerNoteDataOffset(-2);
  const TExifTag* tag = data.Sections(ikExif).Find(59933);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->DataType(), dtSLong);
  EXPECT_EQ(DataOf(*tag), HostBytes<std::int32_t>({-2}));
  EXPECT_EQ(data.MakerNoteDataOffset(), -2);
  data.SetMakerNoteDataOffset(0);
  EXPECT_EQ(data.MakerNoteDataOffset(), 0);
  EXPECT_NE(data.Sections(ikExif).Find(59933), nullptr);
  EXPECT_TRUE(data.XMPPacket().IsEmpty());
}

}  // namespace
}  // namespace vorlanth
