// The date-times of the primary and Exif directories, each with its
// sub-second tag in the Exif directory.
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/xmp/xmp_packet.h"

namespace vorlanth {

namespace {

using enum TExifIfdKind;
using enum TXMPSchemaKind;

void WriteDateTimeProperty(TCustomExifData& data, TExifIfdKind kind, std::uint16_t id, std::uint16_t subSecID,
                           TDateTime value, TXMPSchemaKind schema, std::string_view name) {
  data.Sections(kind).SetDateTimeValue(id, subSecID, value);
  // Exif date-times carry no zone, so none is claimed in XMP either.
  data.XMPPacket().UpdateDateTimeProperty(schema, name, value, false);
}

}  // namespace

TDateTime TCustomExifData::DateTime() const {
  return Sections(ikPrimary).GetDateTimeValue(tagids::DateTime, tagids::SubsecTime);
}
void TCustomExifData::SetDateTime(TDateTime value) {
  WriteDateTimeProperty(*this, ikPrimary, tagids::DateTime, tagids::SubsecTime, value, skTIFF, "DateTime");
}

TDateTime TCustomExifData::DateTimeOriginal() const {
  return Sections(ikExif).GetDateTimeValue(tagids::DateTimeOriginal, tagids::SubsecTimeOriginal);
}
void TCustomExifData::SetDateTimeOriginal(TDateTime value) {
  WriteDateTimeProperty(*this, ikExif, tagids::DateTimeOriginal, tagids::SubsecTimeOriginal, value, skExif,
                        "DateTimeOriginal");
}

TDateTime TCustomExifData::DateTimeDigitized() const {
  return Sections(ikExif).GetDateTimeValue(tagids::DateTimeDigitized, tagids::SubsecTimeDigitized);
}
void TCustomExifData::SetDateTimeDigitized(TDateTime value) {
  WriteDateTimeProperty(*this, ikExif, tagids::DateTimeDigitized, tagids::SubsecTimeDigitized, value, skExif,
                        "DateTimeDigitized");
}

}  // namespace vorlanth
