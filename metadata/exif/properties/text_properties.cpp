// The named properties held as ASCII text or as Windows XP (UTF-16) text.
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/properties/xmp_mirror.h"
#include "metadata/exif/tag_ids.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

using enum TExifIfdKind;
using enum TXMPSchemaKind;
using enum TXMPPropertyForm;

// The tag first: when it refuses the text, XMP stays as it was.
void WriteAsciiProperty(TCustomExifData& data, TExifIfdKind kind, std::uint16_t id, std::string_view value,
                        std::initializer_list<TXMPMirror> mirrors) {
  // SetStringValue removes the tag when the value is empty. MirrorToXMP then removes the XMP
  // targets as well, so clearing a property clears every copy of it.
  data.Sections(kind).SetStringValue(id, value);
  // The view is read as UTF-8 and widened, because XMP properties take UTF-16 text.
  MirrorToXMP(data.XMPPacket(), mirrors, Utf8ToUtf16(value));
}

// Always writes to the primary section, where the Windows XP tags live.
void WriteWideProperty(TCustomExifData& data, std::uint16_t id, std::u16string_view value,
                       std::initializer_list<TXMPMirror> mirrors) {
  data.Sections(ikPrimary).SetWideStringValue(id, value);
  // The same UTF-16 view feeds both the tag and XMP, so no conversion is needed.
  MirrorToXMP(data.XMPPacket(), mirrors, value);
}

// SetImageDescription and SetSubject share this target, so whichever runs last decides what
// dc:description holds.
constexpr TXMPMirror kDescription = {skDublinCore, "description", pfAlternatives};

}  // namespace

std::string TCustomExifData::CameraMake() const { return Sections(ikPrimary).GetStringValue(tagids::Make); }
void TCustomExifData::SetCameraMake(std::string_view value) {
  // No form is given, so tiff:Make takes TXMPMirror's default simple form.
  WriteAsciiProperty(*this, ikPrimary, tagids::Make, value, {{skTIFF, "Make"}});
}

std::string TCustomExifData::CameraModel() const { return Sections(ikPrimary).GetStringValue(tagids::Model); }
void TCustomExifData::SetCameraModel(std::string_view value) {
  WriteAsciiProperty(*this, ikPrimary, tagids::Model, value, {{skTIFF, "Model"}});
}

std::string TCustomExifData::Copyright() const { return Sections(ikPrimary).GetStringValue(tagids::Copyright); }
void TCustomExifData::SetCopyright(std::string_view value) {
  WriteAsciiProperty(*this, ikPrimary, tagids::Copyright, value, {{skDublinCore, "rights", pfAlternatives}});
}

std::string TCustomExifData::ImageDescription() const {
  return Sections(ikPrimary).GetStringValue(tagids::ImageDescription);
}
void TCustomExifData::SetImageDescription(std::string_view value) {
  using enum TExifDataType;
  // Listing every data type makes TagExists check only that an XPSubject tag is there with at
  // least one element, whatever its type.
  const TExifDataTypes anyType = {dtByte,   dtAscii, dtShort,     dtLong,  dtRational, dtSByte, dtUndefined,
                                  dtSShort, dtSLong, dtSRational, dtFloat, dtDouble,   dtIfd};
  TExifSection& primary = Sections(ikPrimary);
  // The tag is written in every case; only the XMP step below may be skipped.
  primary.SetStringValue(tagids::ImageDescription, value);
  // The XP subject feeds dc:description too; clearing the description alone
  // must not take the subject's text out of XMP.
  if (value.empty() && XMPUpdatePolicy() != TXMPUpdatePolicy::upRemove &&
      primary.TagExists(tagids::XPSubject, anyType)) {
    // Example: the description is cleared while an XPSubject tag exists and the policy is not
    // upRemove. The tag is removed, but dc:description keeps whatever it held. Under upRemove, the
    // empty text still goes on and removes it.
    return;
  }
  MirrorToXMP(XMPPacket(), {kDescription}, Utf8ToUtf16(value));
}

std::string TCustomExifData::Software() const { return Sections(ikPrimary).GetStringValue(tagids::Software); }
void TCustomExifData::SetSoftware(std::string_view value) {
  // The mirrors are written in list order, CreatorTool first, with the same text.
  WriteAsciiProperty(*this, ikPrimary, tagids::Software, value, {{skXMPBasic, "CreatorTool"}, {skTIFF, "Software"}});
}

std::string TCustomExifData::ImageUniqueID() const { return Sections(ikExif).GetStringValue(tagids::ImageUniqueID); }
void TCustomExifData::SetImageUniqueID(std::string_view value) {
  WriteAsciiProperty(*this, ikExif, tagids::ImageUniqueID, value, {{skExif, "ImageUniqueID"}});
}

std::string TCustomExifData::RelatedSoundFile() const {
  return Sections(ikExif).GetStringValue(tagids::RelatedSoundFile);
}
void TCustomExifData::SetRelatedSoundFile(std::string_view value) {
  WriteAsciiProperty(*this, ikExif, tagids::RelatedSoundFile, value, {{skExif, "RelatedSoundFile"}});
}

std::string TCustomExifData::SpectralSensitivity() const {
  return Sections(ikExif).GetStringValue(tagids::SpectralSensitivity);
}
void TCustomExifData::SetSpectralSensitivity(std::string_view value) {
  WriteAsciiProperty(*this, ikExif, tagids::SpectralSensitivity, value, {{skExif, "SpectralSensitivity"}});
}

std::string TCustomExifData::SubsecTime() const { return Sections(ikExif).GetStringValue(tagids::SubsecTime); }
void TCustomExifData::SetSubsecTime(std::string_view value) {
  // An empty mirror list makes MirrorToXMP loop over nothing, so only the tag changes.
  WriteAsciiProperty(*this, ikExif, tagids::SubsecTime, value, {});
}

std::string TCustomExifData::SubsecTimeOriginal() const {
  return Sections(ikExif).GetStringValue(tagids::SubsecTimeOriginal);
}
void TCustomExifData::SetSubsecTimeOriginal(std::string_view value) {
  WriteAsciiProperty(*this, ikExif, tagids::SubsecTimeOriginal, value, {});
}

std::string TCustomExifData::SubsecTimeDigitized() const {
  return Sections(ikExif).GetStringValue(tagids::SubsecTimeDigitized);
}
void TCustomExifData::SetSubsecTimeDigitized(std::string_view value) {
  WriteAsciiProperty(*this, ikExif, tagids::SubsecTimeDigitized, value, {});
}

std::u16string TCustomExifData::Title() const { return Sections(ikPrimary).GetWideStringValue(tagids::XPTitle); }
void TCustomExifData::SetTitle(std::u16string_view value) {
  // dc:title is written in the alternatives form, the same form dc:rights and dc:description use.
  WriteWideProperty(*this, tagids::XPTitle, value, {{skDublinCore, "title", pfAlternatives}});
}

// The array mirrors split the text into one item per "," or ";" piece.
std::u16string TCustomExifData::Keywords() const { return Sections(ikPrimary).GetWideStringValue(tagids::XPKeywords); }
// Both arrays receive the same text and are split the same way.
void TCustomExifData::SetKeywords(std::u16string_view value) {
  WriteWideProperty(
      *this, tagids::XPKeywords, value,
      {{skDublinCore, "subject", pfUnorderedArray}, {skMicrosoftPhoto, "LastKeywordXMP", pfUnorderedArray}});
}

std::u16string TCustomExifData::Subject() const { return Sections(ikPrimary).GetWideStringValue(tagids::XPSubject); }
void TCustomExifData::SetSubject(std::u16string_view value) {
  // Unlike SetImageDescription, an empty subject is always passed on to dc:description, even when
  // an ImageDescription tag still exists.
  WriteWideProperty(*this, tagids::XPSubject, value, {kDescription});
}

}  // namespace vorlanth
