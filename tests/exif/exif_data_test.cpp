/*
 * Tests the container of five Exif sections (primary, Exif, interop, GPS, thumbnail), each owned
 * by the container and reached through Sections. The fixture hooks OnChange to count reports and
 * remember the sender, so each test can check how many reports an operation raises. BeginUpdate
 * and EndUpdate brackets fold edits into one report at the outermost EndUpdate, and Modified only
 * turns true when that report goes out. Sections of a TCustomExifData refuse edits, and Clear
 * keeps or empties the XMP packet according to its argument.
 */
#include "metadata/exif/exif_data.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/xmp/xmp_packet.h"

namespace vorlanth {
namespace {

using enum TExifDataType;
using enum TExifIfdKind;

// All five kinds. The values 0 and 6, just outside them, are rejected at 252.
constexpr TExifIfdKind kAllKinds[] = {ikPrimary, ikExif, ikInterop, ikGps, ikThumbnail};

class ExifDataTest : public ::testing::Test {
 protected:
  ExifDataTest() {
    // Each report bumps the count and remembers the sender.
    data.SetOnChange([this](TObject* sender) {
      ++changes;
      lastSender = sender;
    });
  }

  TExifData data;
  int changes = 0;
  TObject* lastSender = nullptr;
};

TEST_F(ExifDataTest, StartsEmptyWithItsDefaults) {
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_FALSE(data.Modified());
  EXPECT_TRUE(data.EnforceASCII());
  EXPECT_FALSE(data.AlwaysWritePreciseTimes());
  EXPECT_EQ(data.ByteOrder(), TTiffByteOrder::boLittleEndian);
  for (TExifIfdKind kind : kAllKinds) {
    TExifSection& section = data.Sections(kind);
    EXPECT_EQ(section.Kind(), kind);
    EXPECT_EQ(section.Owner(), &data);
    // TExifData makes extendable sections, whereas TCustomExifData does not (256).
    EXPECT_NE(dynamic_cast<TExtendableExifSection*>(&section), nullptr);
  }
  EXPECT_THROW(data.Sections(static_cast<TExifIfdKind>(0)), EListError);
  EXPECT_THROW(data.Sections(static_cast<TExifIfdKind>(6)), EListError);
}

TEST(CustomExifData, MakesPlainSections) {
  TCustomExifData data;
  for (TExifIfdKind kind : kAllKinds) {
    EXPECT_EQ(dynamic_cast<TExtendableExifSection*>(&data.Sections(kind)), nullptr);
    EXPECT_THROW(data.Sections(kind).Add(1, dtByte, 1), EIllegalEditOfExifData);
  }
  EXPECT_TRUE(data.IsEmpty());
}

// Each pass also checks that Clear gives exactly one report, sent by the container, and keeps the
// byte order set before it. Clearing an already empty container reports nothing.
TEST_F(ExifDataTest, OneTagInAnySectionMakesItNonEmptyUntilCleared) {
  for (TExifIfdKind kind : kAllKinds) {
    data.SetByteOrder(TTiffByteOrder::boBigEndian);
    data.Sections(kind).Add(0x0100, dtShort, 1);
    EXPECT_FALSE(data.IsEmpty());
    changes = 0;
    data.Clear();
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lastSender, &data);
    EXPECT_EQ(data.ByteOrder(), TTiffByteOrder::boBigEndian);
  }
  changes = 0;
  data.Clear();
  EXPECT_EQ(changes, 0);
}

TEST_F(ExifDataTest, ClearEmptiesEverySectionWithOneReport) {
  // Tags in all five sections plus a second GPS tag still produce a single report from Clear.
  for (TExifIfdKind kind : kAllKinds) data.Sections(kind).Add(1, dtShort, 1).SetAsString("1");
  data.Sections(ikGps).Add(2, dtShort, 1);
  changes = 0;
  data.Clear();
  EXPECT_EQ(changes, 1);
  for (TExifIfdKind kind : kAllKinds) EXPECT_EQ(data.Sections(kind).Count(), 0);
}

TEST_F(ExifDataTest, EnumerationSkipsEmptySections) {
  data.Sections(ikThumbnail).Add(1, dtShort, 1);
  data.Sections(ikExif).Add(1, dtShort, 1);
  std::vector<TExifIfdKind> kinds;
  // Iteration yields only non-empty sections in kind order, so Exif comes before the thumbnail
  // even though the thumbnail was filled first.
  for (const TExifSection* section : data) kinds.push_back(section->Kind());
  EXPECT_EQ(kinds, (std::vector<TExifIfdKind>{ikExif, ikThumbnail}));
}

TEST_F(ExifDataTest, BracketsTurnChangesIntoOneReportAtTheOutermostEnd) {
  struct Case {
    int depth;
    int edits;
    int expected;
  };
  // Trace {2, 2, 1}: two BeginUpdate calls, two Adds and one EndUpdate give 0 reports, and the
  // final EndUpdate gives 1. Cases with no edits report nothing.
  const Case cases[] = {{1, 2, 1}, {2, 2, 1}, {3, 1, 1}, {1, 0, 0}, {2, 0, 0}};
  for (const auto& c : cases) {
    // This empties the section so that IDs 1 and up are added fresh. Any report from the Clear is
    // discarded by the reset that follows.
    data.Sections(ikPrimary).Clear();
    changes = 0;
    for (int i = 0; i < c.depth; ++i) data.BeginUpdate();
    for (int i = 0; i < c.edits; ++i) data.Sections(ikPrimary).Add(static_cast<std::uint16_t>(i + 1), dtByte, 1);
    for (int i = 1; i < c.depth; ++i) data.EndUpdate();
    EXPECT_EQ(changes, 0) << "depth " << c.depth;
    data.EndUpdate();
    EXPECT_EQ(changes, c.expected) << "depth " << c.depth << ", edits " << c.edits;
  }
  // The pending flag went with the report: a later bracket starts clean.
  changes = 0;
  data.BeginUpdate();
  data.EndUpdate();
  EXPECT_EQ(changes, 0);
}

TEST_F(ExifDataTest, ModifiedFollowsReportedChanges) {
  data.BeginUpdate();
  data.Sections(ikExif).Add(1, dtByte, 1);
  // Inside a bracket the edit is held back, and Modified waits for the report.
  EXPECT_FALSE(data.Modified());
  data.EndUpdate();
  EXPECT_TRUE(data.Modified());
  changes = 0;
  // Setting Modified to false raises no report. Setting it to true raises one.
  data.SetModified(false);
  EXPECT_FALSE(data.Modified());
  EXPECT_EQ(changes, 0);
  data.SetModified(true);
  EXPECT_TRUE(data.Modified());
  EXPECT_EQ(changes, 1);
}

TEST_F(ExifDataTest, FailedSectionEditStillClosesItsBracket) {
  TCustomExifData plain;
  int plainChanges = 0;
  plain.SetOnChange([&](TObject*) { ++plainChanges; });
  data.Sections(ikGps).Add(1, dtShort, 1);
  // The refused Assign must still close the bracket it opened. Otherwise the SetModified below
  // would be held back.
  EXPECT_THROW(plain.Sections(ikGps).Assign(data.Sections(ikGps)), EIllegalEditOfExifData);
  plain.SetModified(true);  // reported at once: no bracket left open
  EXPECT_EQ(plainChanges, 1);
}

TEST_F(ExifDataTest, ChangeReportThatRaisesLeavesTheContainerUsable) {
  data.Sections(ikPrimary).Add(1, dtShort, 1);
  data.SetOnChange([](TObject*) { throw EInvalidOperation("refused"); });
  // The handler's exception reaches the caller only after the sections are emptied. The later Add
  // reports at once, which shows that no bracket was left open.
  EXPECT_THROW(data.Clear(), EInvalidOperation);
  EXPECT_TRUE(data.IsEmpty());
  changes = 0;
  data.SetOnChange([this](TObject*) { ++changes; });
  data.Sections(ikPrimary).Add(1, dtShort, 1);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace vorlanth

namespace vorlanth {
namespace {

TEST(ExifDataXMP, ClearKeepsThePacketUnlessAskedTo) {
  TExifData data;
  EXPECT_EQ(data.XMPUpdatePolicy(), TXMPUpdatePolicy::upUpdateExisting);
  data.XMPPacket().UpdateProperty(TXMPUpdatePolicy::upAddOrUpdate, TXMPSchemaKind::skTIFF, "Make",
                                  TXMPPropertyForm::pfSimple, u"Canon");
  data.Sections(TExifIfdKind::ikPrimary).Add(0x010F, dtAscii, 1);
  int changes = 0;
  data.SetOnChange([&](TObject*) { ++changes; });

  data.Clear(false);
  EXPECT_TRUE(data.IsEmpty());
  // The packet is still non-empty, and Clear(false) raised exactly one report for the removed tag.
  EXPECT_FALSE(data.XMPPacket().IsEmpty());
  EXPECT_EQ(changes, 1);

  data.Clear(true);
  EXPECT_TRUE(data.XMPPacket().IsEmpty());
  // Emptying the packet alone is no change of the Exif data.
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace vorlanth
