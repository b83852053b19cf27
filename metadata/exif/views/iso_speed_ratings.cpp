/*
 * Reads and writes the ISOSpeedRatings tag of the owner's Exif section through RatingsTag, which
 * treats a tag of any type but SHORT as absent. AssignFrom copies the source's element count and
 * bytes into a SHORT tag, then rebuilds the XMP ordered array from this view's own text, so the
 * tag must be written before the mirror. Assign dispatches on the source's class; a null source
 * and a source without SHORT ratings both end in Clear.
 */
#include "metadata/exif/views/iso_speed_ratings.h"

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

constexpr std::string_view kXMPName = "ISOSpeedRatings";

const TExifTag* RatingsTag(const TCustomExifData& data) {
  const TExifTag* tag = data.Sections(TExifIfdKind::ikExif).Find(tagids::ISOSpeedRatings);
  return tag != nullptr && tag->DataType() == TExifDataType::dtShort ? tag : nullptr;
}

}  // namespace

std::string TISOSpeedRatings::AsString() const {
  const TExifTag* tag = RatingsTag(*FOwner);
  return tag == nullptr ? std::string() : tag->AsString();
}

void TISOSpeedRatings::Clear() {
  FOwner->Sections(TExifIfdKind::ikExif).Remove(tagids::ISOSpeedRatings);
  FOwner->XMPPacket().RemoveProperty(TXMPSchemaKind::skExif, kXMPName);
}

void TISOSpeedRatings::AssignFrom(const TISOSpeedRatings& source) {
  const TExifTag* ratings = RatingsTag(*source.FOwner);
  if (ratings == nullptr) {
    Clear();
    return;
  }
  // Whatever type an existing tag has, it becomes SHORT.
  FOwner->Sections(TExifIfdKind::ikExif)
      .AddOrUpdate(tagids::ISOSpeedRatings, TExifDataType::dtShort, ratings->ElementCount(), ratings->Data());
  // AsString reads back the tag just stored in this container, so the mirror shows what was
  // written here rather than the source's text.
  FOwner->XMPPacket().UpdateProperty(TXMPSchemaKind::skExif, kXMPName, TXMPPropertyForm::pfOrderedArray,
                                     Utf8ToUtf16(AsString()));
}

void TISOSpeedRatings::Assign(const TPersistent& source) {
  if (const auto* ratings = dynamic_cast<const TISOSpeedRatings*>(&source)) {
    AssignFrom(*ratings);
  } else {
    TPersistent::Assign(source);
  }
}

void TISOSpeedRatings::Assign(const TPersistent* source) {
  if (source == nullptr) {
    Clear();
  } else {
    Assign(*source);
  }
}

}  // namespace vorlanth
