/*
 * Tests the three resolution views that share TCustomExifResolution: the main image, the focal
 * plane and the thumbnail. Each kind has its own section, tag IDs and XMP names, and the thumbnail
 * kind has none. kKinds describes the three kinds so that each test can loop over them. Horizontal
 * and vertical values are written as RATIONAL fractions and the unit as a SHORT. Reading falls
 * back to a default unit when none in range is stored. Assign copies between any two kinds through
 * the accessors, as one change.
 */
#include "metadata/exif/views/resolution.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/views/flash_info.h"
#include "tests/support/exif_values.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using enum TXMPSchemaKind;
using test::XMPValue;

// For each kind: how to reach the view from a container, its section, the tag IDs for x, y and
// unit, and its XMP schema and names. A missing schema means the kind is never mirrored.
struct ResolutionKind {
  const char* name;
  TCustomExifResolution& (*view)(TExifData&);
  TExifIfdKind kind;
  std::uint16_t x, y, unit;
  std::optional<TXMPSchemaKind> schema;  // none: not mirrored
  const char *xName, *yName, *unitName;
};

const ResolutionKind kKinds[] = {
    {"Resolution", [](TExifData& d) -> TCustomExifResolution& { return d.Resolution(); }, ikPrimary, 282, 283, 296,
     skTIFF, "XResolution", "YResolution", "ResolutionUnit"},
    {"FocalPlaneResolution", [](TExifData& d) -> TCustomExifResolution& { return d.FocalPlaneResolution(); }, ikExif,
     41486, 41487, 41488, skExif, "FocalPlaneXResolution", "FocalPlaneYResolution", "FocalPlaneResolutionUnit"},
    {"ThumbnailResolution", [](TExifData& d) -> TCustomExifResolution& { return d.ThumbnailResolution(); }, ikThumbnail,
     282, 283, 296, std::nullopt, "", "", ""},
};

// Mirror targets for one property of a kind. The list is empty for a kind with no schema, so the
// mirror checks then expect nothing to be written.
std::vector<TXMPMirror> Targets(const ResolutionKind& k, const char* name) {
  if (!k.schema) return {};
  return {{*k.schema, name}};
}

// Writes all three values through the view and checks the tags' types and values and that reading
// returns them unchanged. It also checks that only three tags exist and that XMP is empty exactly
// when the kind has no schema.
TEST(Resolution, WritesEachValueIntoItsTagAndMirrorsItsText) {
  for (const auto& k : kKinds) {
    TExifData data;
    data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
    TCustomExifResolution& resolution = k.view(data);
    resolution.SetHorizontal({300, 1});
    resolution.SetVertical({144, 2});
    resolution.SetUnitCode(3);
    TExifSection& section = data.Sections(k.kind);
    EXPECT_EQ(section.Find(k.x)->DataType(), dtRational) << k.name;
    EXPECT_EQ(section.GetFractionValue(k.x, 0), (TRationalValue{300, 1})) << k.name;
    EXPECT_EQ(section.GetFractionValue(k.y, 0), (TRationalValue{144, 2})) << k.name;
    EXPECT_EQ(section.Find(k.unit)->DataType(), dtShort) << k.name;
    EXPECT_EQ(section.GetWordValue(k.unit, 0, 0), 3) << k.name;
    EXPECT_EQ(resolution.Horizontal(), (TRationalValue{300, 1})) << k.name;
    EXPECT_EQ(resolution.Vertical(), (TRationalValue{144, 2})) << k.name;
    EXPECT_EQ(resolution.UnitCode(), 3) << k.name;
    EXPECT_EQ(section.Count(), 3) << k.name;
    EXPECT_EQ(data.XMPPacket().IsEmpty(), !k.schema) << k.name;

    const auto view = k.view;
    test::ExpectMirrorUnderEveryPolicy({k.name,
                                        [&](TExifData& d) {
                                          view(d).SetHorizontal({300, 1});
                                        },
                                        Targets(k, k.xName), "300"});
    test::ExpectMirrorUnderEveryPolicy({k.name,
                                        [&](TExifData& d) {
                                          view(d).SetVertical({144, 2});
                                        },
                                        Targets(k, k.yName), "144/2"});
    test::ExpectMirrorUnderEveryPolicy(
        {k.name, [&](TExifData& d) { view(d).SetUnitCode(3); }, Targets(k, k.unitName), "3"});
    test::ExpectMirrorUnderEveryPolicy({k.name,
                                        [&](TExifData& d) {
                                          view(d).SetHorizontal({300, 1});
                                          // Setting an empty fraction after a value removes the
                                          // mirrored property.
                                          view(d).SetHorizontal({});
                                        },
                                        Targets(k, k.xName), std::nullopt});
  }
}

// Unit 2 is mirrored as "2". Unit 1 is stored in the tag, but its XMP property is removed.
TEST(Resolution, UnitWithoutAbsoluteMeaningIsStoredButNotMirrored) {
  TExifData data;
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  data.Resolution().SetUnitCode(2);
  EXPECT_EQ(XMPValue(data.XMPPacket(), skTIFF, "ResolutionUnit"), "2");
  data.Resolution().SetUnitCode(1);
  EXPECT_EQ(data.Sections(ikPrimary).GetWordValue(296, 0, 0), 1);
  EXPECT_EQ(XMPValue(data.XMPPacket(), skTIFF, "ResolutionUnit"), std::nullopt);
}

TEST(Resolution, UnitReadsInchUnlessOneToThreeIsStored) {
  struct Case {
    std::optional<std::uint16_t> stored;
    std::uint16_t expected;
  };
  // Stored 1 and 3 read back as they are. Absent, 0 and 4 all read as 2.
  const Case cases[] = {{std::nullopt, 2}, {0, 2}, {1, 1}, {3, 3}, {4, 2}};
  for (const auto& c : cases) {
    TExifData data;
    data.Resolution().SetHorizontal({72, 1});
    data.Resolution().SetVertical({72, 1});
    if (c.stored) data.Sections(ikPrimary).SetWordValue(296, 0, *c.stored);
    EXPECT_EQ(data.Resolution().UnitCode(), c.expected);
  }
}

// Both x and y must be present and of unsigned RATIONAL type. A signed x counts as missing.
TEST(Resolution, IsIncompleteUnlessBothFractionsAreThere) {
  struct Case {
    const char* label;
    std::optional<TExifDataType> xType, yType;
    bool expected;
  };
  const Case cases[] = {
      {"both", dtRational, dtRational, false},       {"no y", dtRational, std::nullopt, true},
      {"no x", std::nullopt, dtRational, true},      {"signed x", dtSRational, dtRational, true},
      {"neither", std::nullopt, std::nullopt, true},
  };
  for (const auto& c : cases) {
    TExifData data;
    if (c.xType) data.Sections(ikPrimary).Add(282, *c.xType, 1);
    if (c.yType) data.Sections(ikPrimary).Add(283, *c.yType, 1);
    EXPECT_EQ(data.Resolution().IsIncomplete(), c.expected) << c.label;
  }
}

// Values go through the accessors, so any kind can be copied into any other
// with the target's own tags and XMP names.
TEST(Resolution, AssignCopiesBetweenKindsInOneChange) {
  for (const auto& from : kKinds) {
    for (const auto& to : kKinds) {
      TExifData source, target;
      from.view(source).SetHorizontal({300, 1});
      from.view(source).SetVertical({600, 2});
      target.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
      int changes = 0;
      target.SetOnChange([&](TObject*) { ++changes; });
      to.view(target).Assign(from.view(source));
      // OnChange fires once for the three tag writes and their mirrors.
      EXPECT_EQ(changes, 1) << from.name << " to " << to.name;
      TExifSection& section = target.Sections(to.kind);
      EXPECT_EQ(section.GetFractionValue(to.x, 0), (TRationalValue{300, 1}));
      EXPECT_EQ(section.GetFractionValue(to.y, 0), (TRationalValue{600, 2}));
      EXPECT_EQ(section.GetWordValue(to.unit, 0, 0), 2) << "the source's default unit is stored";
      EXPECT_EQ(target.IsEmpty(), false);
      if (to.schema) {
        EXPECT_EQ(XMPValue(target.XMPPacket(), *to.schema, to.xName), "300");
        EXPECT_EQ(XMPValue(target.XMPPacket(), *to.schema, to.yName), "600/2");
        EXPECT_EQ(XMPValue(target.XMPPacket(), *to.schema, to.unitName), "2");
      } else {
        EXPECT_TRUE(target.XMPPacket().IsEmpty());
      }
    }
  }
}

// A source with only a horizontal value is incomplete and is treated like no source. Every tag of
// the target is removed with one change reported, and all three XMP properties are gone.
TEST(Resolution, AssignOfAnIncompleteSourceOrNoneRemovesTagsAndXMP) {
  for (bool withSource : {true, false}) {
    TExifData source, target;
    source.Resolution().SetHorizontal({72, 1});
    target.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
    target.Resolution().SetHorizontal({300, 1});
    target.Resolution().SetVertical({300, 1});
    target.Resolution().SetUnitCode(2);
    int changes = 0;
    target.SetOnChange([&](TObject*) { ++changes; });
    target.SetResolution(withSource ? &source.Resolution() : nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(target.IsEmpty());
    for (const char* name : {"XResolution", "YResolution", "ResolutionUnit"}) {
      EXPECT_EQ(XMPValue(target.XMPPacket(), skTIFF, name), std::nullopt) << name;
    }
  }
}

// Assign from a view of another class throws EConvertError.
TEST(Resolution, AssignOfAnotherClassRaises) {
  TExifData data;
  EXPECT_THROW(data.Resolution().Assign(data.Flash()), EConvertError);
}

TEST(Resolution, FailedAssignInAPlainContainerClosesItsBracket) {
  TExifData source;
  source.Resolution().SetHorizontal({72, 1});
  source.Resolution().SetVertical({72, 1});
  TCustomExifData plain;
  int changes = 0;
  plain.SetOnChange([&](TObject*) { ++changes; });
  // The plain container throws, yet the later SetModified still fires OnChange once, so the change
  // bracket the assign opened was closed despite the throw.
  EXPECT_THROW(plain.SetResolution(&source.Resolution()), EIllegalEditOfExifData);
  plain.SetModified(true);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace vorlanth
