/*
 * Checks the three date-time properties through one table of member pointers, so each test loops
 * over DateTime, DateTimeOriginal and DateTimeDigitized alike. Each row names the section and tag
 * holding the date text, the tag for the fraction of a second, and the XMP property the date is
 * mirrored to. The tests check writes as stored text, as the value read back and as the XMP mirror
 * under every update policy, and they check clearing by writing zero. Separate tests cover
 * malformed text and a plain container refusing to add a date.
 */
#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TXMPSchemaKind;

// One property per row: where its text lives (kind, id), which tag holds its fraction of a second,
// its getter and setter as member pointers, and the XMP property it mirrors to.
struct DateTimeProperty {
  const char* name;
  TExifIfdKind kind;
  // id is the tag holding "YYYY:MM:DD HH:MM:SS" text in section kind, while every test looks for
  // subSecID in the Exif section, even for the row whose text is in the primary section.
  std::uint16_t id, subSecID;
  TDateTime (TCustomExifData::*get)() const;
  void (TCustomExifData::*set)(TDateTime);
  TXMPMirror mirror;
};

const DateTimeProperty kDateTimeProperties[] = {
    {"DateTime",
     ikPrimary,
     306,
     37520,
     &TCustomExifData::DateTime,
     &TCustomExifData::SetDateTime,
     {skTIFF, "DateTime"}},
    {"DateTimeOriginal",
     ikExif,
     36867,
     37521,
     &TCustomExifData::DateTimeOriginal,
     &TCustomExifData::SetDateTimeOriginal,
     {skExif, "DateTimeOriginal"}},
    {"DateTimeDigitized",
     ikExif,
     36868,
     37522,
     &TCustomExifData::DateTimeDigitized,
     &TCustomExifData::SetDateTimeDigitized,
     {skExif, "DateTimeDigitized"}},
};

// Half a second past a whole time, so the sub-second tag gets the text "500" and any loss of the
// fraction shows in a read-back.
const TDateTime kMoment = EncodeDateTime({2009, 11, 15, 10, 20, 30, 500});

TEST(DateTimeProperties, WriteTheExifTextAndItsOwnSubSecondTag) {
  for (const auto& p : kDateTimeProperties) {
    TExifData data;
    // Without this setting the fraction is not written, as the next test shows.
    data.SetAlwaysWritePreciseTimes(true);
    (data.*p.set)(kMoment);
    EXPECT_EQ(data.Sections(p.kind).GetStringValue(p.id), "2009:11:15 10:20:30") << p.name;
    EXPECT_EQ(data.Sections(ikExif).GetStringValue(p.subSecID), "500") << p.name;
    EXPECT_EQ((data.*p.get)(), kMoment) << p.name;

    (data.*p.set)(0);
    EXPECT_TRUE(data.IsEmpty()) << p.name;
    EXPECT_EQ((data.*p.get)(), 0) << p.name;
  }
}

TEST(DateTimeProperties, SubSecondTagIsMadeOnlyForPreciseTimes) {
  for (const auto& p : kDateTimeProperties) {
    TExifData data;
    (data.*p.set)(kMoment);
    // Without precise times the 500 ms are dropped: no sub-second tag is made and the value reads
    // back as exactly 10:20:30.
    EXPECT_EQ(data.Sections(ikExif).Find(p.subSecID), nullptr) << p.name;
    EXPECT_EQ((data.*p.get)(), EncodeDateTime({2009, 11, 15, 10, 20, 30, 0})) << p.name;
  }
}

TEST(DateTimeProperties, MalformedTextReadsZero) {
  TExifData data;
  // Month 13 fails validation, and the blank-filled text reads as zero as well, so the getters
  // return 0 for unreadable dates rather than throwing.
  data.Sections(ikPrimary).SetStringValue(306, "2009:13:15 10:20:30");
  data.Sections(ikExif).SetStringValue(36867, "    :  :     :  :  ");
  EXPECT_EQ(data.DateTime(), 0);
  EXPECT_EQ(data.DateTimeOriginal(), 0);
}

TEST(DateTimeProperties, MirrorTheXMPDateTextWithoutZone) {
  for (const auto& p : kDateTimeProperties) {
    test::ExpectMirrorUnderEveryPolicy(
        {p.name, [&](TExifData& data) { (data.*p.set)(kMoment); }, {p.mirror}, "2009-11-15T10:20:30.500Z"});
    test::ExpectMirrorUnderEveryPolicy({std::string(p.name) + " cleared",
                                        [&](TExifData& data) {
                                          (data.*p.set)(kMoment);
                                          (data.*p.set)(0);
                                        },
                                        {p.mirror},
                                        std::nullopt});
  }
}

TEST(DateTimeProperties, PlainContainerRefusesANewDate) {
  TCustomExifData plain;
  // A plain TCustomExifData throws when it would have to add a new date, but writing zero, with no
  // tag to remove, succeeds.
  EXPECT_THROW(plain.SetDateTimeOriginal(kMoment), EIllegalEditOfExifData);
  EXPECT_NO_THROW(plain.SetDateTimeOriginal(0));
}

}  // namespace
}  // namespace vorlanth
