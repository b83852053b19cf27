/*
 * Tests TExifFlashInfo, the view that decodes and edits the single dtShort Flash word of the Exif
 * section, together with its XMP mirroring of the Flash structure and of FlashEnergy. StoredWord
 * reads the raw word back, and table cases compare the word before and after a setter;
 * std::nullopt stands for an absent tag. Later tests switch the XMP update policy and inspect the
 * packet's Flash fields, the OnChange count, the copying of FlashEnergy on Assign, and the
 * exceptions raised for a wrong class or a plain container.
 */
#include "metadata/exif/views/flash_info.h"

#include <gtest/gtest.h>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/views/exif_version.h"
#include "tests/support/exif_values.h"
#include "tests/support/sealed_exif_data.h"
#include "tests/support/xmp_mirror_checks.h"

namespace vorlanth {
namespace {

using enum TExifIfdKind;
using enum TExifDataType;
using enum TExifFlashMode;
using enum TExifStrobeLight;
using test::XMPValue;

constexpr std::uint16_t kFlash = 37385;
constexpr std::uint16_t kFlashEnergy = 41483;

// Returns std::nullopt when the tag is absent; otherwise it also checks that the tag is a single
// dtShort before reading the word.
std::optional<std::uint16_t> StoredWord(const TCustomExifData& data) {
  const TExifTag* tag = data.Sections(ikExif).Find(kFlash);
  if (tag == nullptr) return std::nullopt;
  EXPECT_EQ(tag->DataType(), dtShort);
  EXPECT_EQ(tag->ElementCount(), 1);
  return data.Sections(ikExif).GetWordValue(kFlash, 0, 0);
}

TEST(FlashInfo, DecodesTheFlagWord) {
  struct Case {
    std::uint16_t word;
    bool fired;
    TExifFlashMode mode;
    bool present, redEye;
    TExifStrobeLight strobe;
  };
  // Bit 0 means fired. Bits 1-2 give the return: 0x2 is no detection function, 0x4 undetected, 0x6
  // detected. Bits 3-4 give the mode: 0x08 compulsory fire, 0x10 suppression, 0x18 auto. A set bit
  // 5 means no flash, bit 6 means red-eye, and bits 7-15 change nothing.
  const Case cases[] = {
      {0x0000, false, efUnknown, true, false, esNoDetectionFunction},
      {0x0019, true, efAuto, true, false, esNoDetectionFunction},
      {0x0041, true, efUnknown, true, true, esNoDetectionFunction},
      {0x0002, false, efUnknown, true, false, esNoDetectionFunction},
      {0x0004, false, efUnknown, true, false, esUndetected},
      {0x0007, true, efUnknown, true, false, esDetected},
      {0x0008, false, efCompulsoryFire, true, false, esNoDetectionFunction},
      {0x0010, false, efCompulsorySuppression, true, false, esNoDetectionFunction},
      {0x0020, false, efUnknown, false, false, esNoDetectionFunction},
      {0xFF80, false, efUnknown, true, false, esNoDetectionFunction},
  };
  for (const auto& c : cases) {
    TExifData data;
    data.Sections(ikExif).SetWordValue(kFlash, 0, c.word);
    const TExifFlashInfo& flash = data.Flash();
    EXPECT_EQ(flash.Fired(), c.fired) << c.word;
    EXPECT_EQ(flash.Mode(), c.mode) << c.word;
    EXPECT_EQ(flash.Present(), c.present) << c.word;
    EXPECT_EQ(flash.RedEyeReduction(), c.redEye) << c.word;
    EXPECT_EQ(flash.StrobeLight(), c.strobe) << c.word;
  }
}

// Each setter changes its own bits; all others, 7-15 included, stay.
TEST(FlashInfo, SettersChangeOnlyTheirBitsAndAZeroWordRemovesTheTag) {
  struct Case {
    const char* label;
    std::optional<std::uint16_t> before;
    std::function<void(TExifFlashInfo&)> set;
    std::optional<std::uint16_t> after;
  };
  // Clearing an already clear bit on an absent tag leaves a zero word, so no tag is written.
  // Setting a mode or a return clears the old field first, for example 0x0019 to 0x0011 and 0x0007
  // to 0x0005.
  const Case cases[] = {
      {"fire on nothing", std::nullopt, [](auto& f) { f.SetFired(true); }, 0x0001},
      {"unfire the only bit", 0x0001, [](auto& f) { f.SetFired(false); }, std::nullopt},
      {"no flash on nothing", std::nullopt, [](auto& f) { f.SetPresent(false); }, 0x0020},
      {"flash present on nothing", std::nullopt, [](auto& f) { f.SetPresent(true); }, std::nullopt},
      {"red-eye", 0x8001, [](auto& f) { f.SetRedEyeReduction(true); }, 0x8041},
      {"auto mode keeps high bits", 0xFF80, [](auto& f) { f.SetMode(efAuto); }, 0xFF98},
      {"suppression over auto", 0x0019, [](auto& f) { f.SetMode(efCompulsorySuppression); }, 0x0011},
      {"mode unknown", 0x0019, [](auto& f) { f.SetMode(efUnknown); }, 0x0001},
      {"detected", 0x0001, [](auto& f) { f.SetStrobeLight(esDetected); }, 0x0007},
      {"undetected", 0x0007, [](auto& f) { f.SetStrobeLight(esUndetected); }, 0x0005},
      {"no detection", 0x0007, [](auto& f) { f.SetStrobeLight(esNoDetectionFunction); }, 0x0001},
  };
  for (const auto& c : cases) {
    TExifData data;
    // Only cases that have a before word start with a tag.
    if (c.before) data.Sections(ikExif).SetWordValue(kFlash, 0, *c.before);
    c.set(data.Flash());
    EXPECT_EQ(StoredWord(data), c.after) << c.label;
  }
}

TEST(FlashInfo, AddOrUpdateWritesTheWholeStructure) {
  TExifData data;
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  // Under upAddOrUpdate the first setter creates Flash as a structure with all five fields,
  // including those still at their defaults.
  data.Flash().SetFired(true);
  TXMPProperty* flash = data.XMPPacket().FindSchema(TXMPSchemaKind::skExif)->FindProperty("Flash");
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->Form(), TXMPPropertyForm::pfStructure);
  // Function is True when no flash is present; Mode and Return hold the two-bit field values as
  // decimals.
  const std::pair<std::u16string, std::u16string> fields[] = {
      {u"Fired", u"True"}, {u"Function", u"False"}, {u"Mode", u"0"}, {u"RedEyeMode", u"False"}, {u"Return", u"0"}};
  ASSERT_EQ(flash->SubPropertyCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(flash->SubProperties(i).Name(), fields[i].first);
    EXPECT_EQ(flash->SubProperties(i).ReadValue(), fields[i].second);
  }
  // The word is written straight into the section, and the following setter mirrors the whole new
  // word: 0x0059 plus return bits 0x0006 gives 0x005F, which is Mode 3 and Return 3.
  data.Sections(ikExif).SetWordValue(kFlash, 0, 0x0059);
  data.Flash().SetStrobeLight(esDetected);  // 0x005F: fired, detected, auto, red-eye
  EXPECT_EQ(flash->FindSubProperty(u"Fired")->ReadValue(), u"True");
  EXPECT_EQ(flash->FindSubProperty(u"Mode")->ReadValue(), u"3");
  EXPECT_EQ(flash->FindSubProperty(u"RedEyeMode")->ReadValue(), u"True");
  EXPECT_EQ(flash->FindSubProperty(u"Return")->ReadValue(), u"3");
  data.Flash().SetPresent(false);
  // SetPresent(false) sets bit 5, which appears as Function True.
  EXPECT_EQ(flash->FindSubProperty(u"Function")->ReadValue(), u"True");
  data.Flash().SetStrobeLight(esUndetected);
  // Undetected is the return value 2.
  EXPECT_EQ(flash->FindSubProperty(u"Return")->ReadValue(), u"2");
}

TEST(FlashInfo, UpdateExistingMakesTheSchemaButNoProperty) {
  TExifData data;
  // With no policy set, the word is stored and the exif schema is created, but it gets no Flash
  // property.
  data.Flash().SetFired(true);
  EXPECT_EQ(StoredWord(data), 0x0001);
  TXMPSchema* exif = data.XMPPacket().FindSchema(TXMPSchemaKind::skExif);
  ASSERT_NE(exif, nullptr);
  EXPECT_EQ(exif->PropertyCount(), 0);
}

TEST(FlashInfo, UpdateExistingChangesOnlyTheFieldsThere) {
  TExifData data;
  TXMPPacket& packet = data.XMPPacket();
  TXMPProperty& flash = packet.FindOrAddSchema(TXMPSchemaKind::skExif).AddProperty("Flash");
  flash.SetForm(TXMPPropertyForm::pfStructure);
  flash.AddSubProperty(u"Fired").WriteValue(u"False");
  // Only the field already present is rewritten; the four missing fields are not added.
  data.Flash().SetFired(true);
  ASSERT_EQ(flash.SubPropertyCount(), 1);
  EXPECT_EQ(flash.SubProperties(0).ReadValue(), u"True");
}

TEST(FlashInfo, RemovePolicyAndAZeroWordRemoveTheProperty) {
  for (auto policy : {TXMPUpdatePolicy::upRemove, TXMPUpdatePolicy::upAddOrUpdate}) {
    TExifData data;
    data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
    data.Flash().SetFired(true);
    // The property is first created under upAddOrUpdate. The upRemove branch then drops it on an
    // ordinary edit, while the other branch drops it by clearing the word to zero.
    data.SetXMPUpdatePolicy(policy);
    if (policy == TXMPUpdatePolicy::upRemove) {
      data.Flash().SetRedEyeReduction(true);
      // Under upRemove the tag itself is still updated.
      EXPECT_EQ(StoredWord(data), 0x0041);
    } else {
      data.Flash().SetFired(false);
      EXPECT_EQ(StoredWord(data), std::nullopt);
    }
    EXPECT_EQ(XMPValue(data.XMPPacket(), TXMPSchemaKind::skExif, "Flash"), std::nullopt);
  }
}

TEST(FlashInfo, AssignCopiesFlagWordAndEnergyInOneChange) {
  TExifData source, data;
  source.Sections(ikExif).SetWordValue(kFlash, 0, 0x0019);
  source.Sections(ikExif).SetRationalValue(kFlashEnergy, 0, {56, 10});
  data.SetXMPUpdatePolicy(TXMPUpdatePolicy::upAddOrUpdate);
  int changes = 0;
  data.SetOnChange([&](TObject*) { ++changes; });
  // SetFlash copies the flag word and the FlashEnergy rational together and raises OnChange once
  // for both.
  data.SetFlash(&source.Flash());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(StoredWord(data), 0x0019);
  EXPECT_EQ(data.Sections(ikExif).GetFractionValue(kFlashEnergy, 0), (TRationalValue{56, 10}));
  // FlashEnergy is mirrored as numerator/denominator text.
  EXPECT_EQ(XMPValue(data.XMPPacket(), TXMPSchemaKind::skExif, "FlashEnergy"), "56/10");

  // A source without energy takes the target's away.
  source.Sections(ikExif).Remove(kFlashEnergy);
  data.Flash().Assign(source.Flash());
  EXPECT_EQ(data.Sections(ikExif).Find(kFlashEnergy), nullptr);
  EXPECT_EQ(XMPValue(data.XMPPacket(), TXMPSchemaKind::skExif, "FlashEnergy"), std::nullopt);

  data.Sections(ikExif).SetRationalValue(kFlashEnergy, 0, {56, 10});
  changes = 0;
  // Assign(nullptr) removes both tags in one change and drops the Flash property from XMP.
  data.Flash().Assign(nullptr);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(XMPValue(data.XMPPacket(), TXMPSchemaKind::skExif, "Flash"), std::nullopt);
}

TEST(FlashInfo, EnergyMirrorFollowsThePolicy) {
  TExifData source;
  source.Sections(ikExif).SetWordValue(kFlash, 0, 0x0001);
  source.Sections(ikExif).SetRationalValue(kFlashEnergy, 0, {7, 1});
  // The helper runs the same Assign under each policy and checks the exif FlashEnergy property
  // against the text "7" for the rational 7/1.
  test::ExpectMirrorUnderEveryPolicy({"FlashEnergy",
                                      [&](TExifData& d) { d.Flash().Assign(source.Flash()); },
                                      {{TXMPSchemaKind::skExif, "FlashEnergy"}},
                                      "7"});
}

TEST(FlashInfo, AssignOfAnotherClassRaises) {
  TExifData data;
  // Assigning a version view throws EConvertError before anything is written.
  EXPECT_THROW(data.Flash().Assign(data.ExifVersion()), EConvertError);
  EXPECT_TRUE(data.IsEmpty());
}

TEST(FlashInfo, FailedAssignInAPlainContainerClosesItsBracket) {
  TExifData source;
  source.Flash().SetFired(true);
  TCustomExifData plain;
  int changes = 0;
  plain.SetOnChange([&](TObject*) { ++changes; });
  // The plain container refuses the write. Exactly one change after SetModified(true) shows that
  // the throw left no change notification pending or suppressed.
  EXPECT_THROW(plain.SetFlash(&source.Flash()), EIllegalEditOfExifData);
  plain.SetModified(true);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace vorlanth
