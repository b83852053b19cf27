/*
 * Maps each resolution kind onto one section and three tag IDs fixed at construction. The getters
 * and setters work directly on that section, and the setters then mirror the new value into the
 * XMP packet unless the kind's schema is skCustom. AssignFrom copies through the public accessors
 * inside one update bracket, so a copy between kinds lands in this kind's tags and XMP names. The
 * section pointer is taken once in the constructor, so the owner's section must outlive the view.
 */
#include "metadata/exif/views/resolution.h"

#include "metadata/exif/exif_data.h"
#include "metadata/exif/update_bracket.h"
#include "metadata/exif/value_text.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/unicode.h"

namespace vorlanth {

TCustomExifResolution::TCustomExifResolution(TCustomExifData* owner, const TResolutionTags& tags)
    : FOwner(owner), FSection(&owner->Sections(tags.SectionKind)), FTags(tags) {}

TRationalValue TCustomExifResolution::Horizontal() const { return FSection->GetFractionValue(FTags.XTagID, 0); }
TRationalValue TCustomExifResolution::Vertical() const { return FSection->GetFractionValue(FTags.YTagID, 0); }

void TCustomExifResolution::SetHorizontal(TRationalValue value) { SetFraction(FTags.XTagID, FTags.XName, value); }
void TCustomExifResolution::SetVertical(TRationalValue value) { SetFraction(FTags.YTagID, FTags.YName, value); }

void TCustomExifResolution::SetFraction(std::uint16_t tagID, const std::string& xmpName, TRationalValue value) {
  FSection->SetRationalValue(tagID, 0, value);
  // The thumbnail kind stops here: its tag is written but no XMP property is touched.
  if (FTags.SchemaKind == TXMPSchemaKind::skCustom) return;
  // The XMP text is built from the value as given by the caller, not from a re-read of the tag.
  FOwner->XMPPacket().UpdateProperty(FTags.SchemaKind, xmpName, TXMPPropertyForm::pfSimple,
                                     Utf8ToUtf16(RationalToStr(value)));
}

// Following the header's rule, the trailing 2, 1, 3 are the default and the allowed range; a
// stored 7 reads back as 2.
std::uint16_t TCustomExifResolution::UnitCode() const { return FSection->GetWordValue(FTags.UnitTagID, 0, 2, 1, 3); }

void TCustomExifResolution::SetUnitCode(std::uint16_t value) {
  FSection->SetWordValue(FTags.UnitTagID, 0, value);
  if (FTags.SchemaKind == TXMPSchemaKind::skCustom) return;
  TXMPPacket& packet = FOwner->XMPPacket();
  // Unit 1 (none) is removed from XMP instead of being written, while the tag itself still stores
  // 1.
  if (value == 1) {
    packet.RemoveProperty(FTags.SchemaKind, FTags.UnitName);
  } else {
    // Any other value is written as given, including one outside 1..3 that UnitCode would read
    // back as 2.
    packet.UpdateProperty(FTags.SchemaKind, FTags.UnitName, value);
  }
}

bool TCustomExifResolution::IsIncomplete() const {
  // Only RATIONAL tags count, so an XResolution of another type leaves the resolution incomplete.
  return !FSection->TagExists(FTags.XTagID, {TExifDataType::dtRational}) ||
         !FSection->TagExists(FTags.YTagID, {TExifDataType::dtRational});
}

void TCustomExifResolution::AssignFrom(const TCustomExifResolution* source) {
  InUpdateBracket(FOwner, [&] {
    // Both a null source and an incomplete one clear all three tags here, the unit included.
    if (source == nullptr || source->IsIncomplete()) {
      FSection->Remove({FTags.XTagID, FTags.YTagID, FTags.UnitTagID});
      if (FTags.SchemaKind != TXMPSchemaKind::skCustom) {
        FOwner->XMPPacket().RemoveProperties(FTags.SchemaKind, {FTags.XName, FTags.YName, FTags.UnitName});
      }
    } else {
      // Each setter writes its tag and mirrors it on its own; the bracket groups all of these
      // writes into one update of the container.
      SetHorizontal(source->Horizontal());
      SetVertical(source->Vertical());
      SetUnitCode(source->UnitCode());
    }
  });
}

void TCustomExifResolution::Assign(const TPersistent& source) {
  if (const auto* resolution = dynamic_cast<const TCustomExifResolution*>(&source)) {
    AssignFrom(resolution);
  } else {
    TPersistent::Assign(source);
  }
}

void TCustomExifResolution::Assign(const TPersistent* source) {
  if (source == nullptr) {
    AssignFrom(nullptr);
  } else {
    Assign(*source);
  }
}

// Only the section, schema and names are set here; the tag IDs keep the TResolutionTags defaults
// XResolution, YResolution and ResolutionUnit.
TImageResolution::TImageResolution(TCustomExifData* owner)
    : TCustomExifResolution(owner, {.SectionKind = TExifIfdKind::ikPrimary,
                                    .SchemaKind = TXMPSchemaKind::skTIFF,
                                    .XName = "XResolution",
                                    .YName = "YResolution",
                                    .UnitName = "ResolutionUnit"}) {}

TFocalPlaneResolution::TFocalPlaneResolution(TCustomExifData* owner)
    : TCustomExifResolution(owner, {.SectionKind = TExifIfdKind::ikExif,
                                    .XTagID = tagids::FocalPlaneXResolution,
                                    .YTagID = tagids::FocalPlaneYResolution,
                                    .UnitTagID = tagids::FocalPlaneResolutionUnit,
                                    .SchemaKind = TXMPSchemaKind::skExif,
                                    .XName = "FocalPlaneXResolution",
                                    .YName = "FocalPlaneYResolution",
                                    .UnitName = "FocalPlaneResolutionUnit"}) {}

// Uses the same default tag IDs as the main image, but in the thumbnail section, and keeps the
// default skCustom so nothing is mirrored.
TThumbnailResolution::TThumbnailResolution(TCustomExifData* owner)
    : TCustomExifResolution(owner, {.SectionKind = TExifIfdKind::ikThumbnail}) {}

}  // namespace vorlanth
