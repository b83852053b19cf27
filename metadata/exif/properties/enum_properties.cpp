// The enumerated named properties of the main image, the thumbnail and the
// Exif directory. Ordinal 0 is an absent tag, and writing it removes the tag.
#include <array>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/properties/xmp_mirror.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

using enum TExifIfdKind;
using enum TXMPSchemaKind;

// Reads element 0 of the Orientation tag in the given directory; under this file's rule, an absent
// tag reads as ordinal 0.
TTiffOrientation ReadOrientation(const TCustomExifData& data, TExifIfdKind kind) {
  return static_cast<TTiffOrientation>(data.Sections(kind).GetWordValue(tagids::Orientation, 0, 0, 0, 8));
}

// Only the main image's orientation has an XMP counterpart.
void WriteOrientation(TCustomExifData& data, TExifIfdKind kind, TTiffOrientation value) {
  TExifSection& section = data.Sections(kind);
  const auto ordinal = static_cast<std::uint16_t>(value);
  // The undefined value removes the tag rather than storing 0, keeping the rule that ordinal 0 is
  // an absent tag.
  if (value == TTiffOrientation::toUndefined) {
    section.Remove(tagids::Orientation);
  } else {
    section.SetWordValue(tagids::Orientation, 0, ordinal);
  }
  // A thumbnail directory's orientation is edited in the tag only.
  if (kind != ikPrimary) return;
  if (value == TTiffOrientation::toUndefined) {
    // Undefined is mirrored as an empty text, while any other value goes to XMP as its number:
    // ordinal 6 sets tiff:Orientation to 6.
    MirrorToXMP(data.XMPPacket(), {{skTIFF, "Orientation"}}, u"");
  } else {
    data.XMPPacket().UpdateProperty(skTIFF, "Orientation", ordinal);
  }
}

// The two ratings XMP keeps for each star count: Microsoft's percentage and
// the plain number of stars.
struct TRatingTexts {
  std::u16string_view MicrosoftPhoto;
  std::u16string_view XMPBasic;
};
// Indexed by the star ordinal. Row 0 belongs to the undefined rating, so both XMP texts are empty.
// For example, 3 stars mirror as "50" and "3".
constexpr std::array<TRatingTexts, 6> kRatingTexts = {{
    {u"", u""},
    {u"1", u"1"},
    {u"25", u"2"},
    {u"50", u"3"},
    {u"75", u"4"},
    {u"99", u"5"},
}};

// FileSource and SceneType: one UNDEFINED byte that is the ordinal.
std::uint8_t ReadExifByte(const TCustomExifData& data, std::uint16_t id) {
  // Element 0, with 0 when missing, which is the absent ordinal.
  return data.Sections(ikExif).GetByteValue(id, 0, 0);
}

void WriteExifByte(TCustomExifData& data, std::uint16_t id, std::uint8_t value, std::string_view xmpName) {
  // Ordinal 0 removes both the tag and its XMP property.
  if (value == 0) {
    data.Sections(ikExif).Remove(id);
    data.XMPPacket().RemoveProperty(skExif, xmpName);
    return;
  }
  // Stored as one UNDEFINED byte at element 0.
  data.Sections(ikExif).SetElement(id, TExifDataType::dtUndefined, 0, std::span(&value, 1));
  data.XMPPacket().UpdateProperty(skExif, xmpName, value);
}

}  // namespace

TTiffOrientation TCustomExifData::Orientation() const { return ReadOrientation(*this, ikPrimary); }
void TCustomExifData::SetOrientation(TTiffOrientation value) { WriteOrientation(*this, ikPrimary, value); }

TTiffOrientation TCustomExifData::ThumbnailOrientation() const { return ReadOrientation(*this, ikThumbnail); }
void TCustomExifData::SetThumbnailOrientation(TTiffOrientation value) { WriteOrientation(*this, ikThumbnail, value); }

TWindowsStarRating TCustomExifData::UserRating() const {
  return static_cast<TWindowsStarRating>(Sections(ikPrimary).GetWordValue(tagids::Rating, 0, 0, 0, 5));
}

void TCustomExifData::SetUserRating(TWindowsStarRating value) {
  const auto ordinal = static_cast<std::size_t>(value);
  // Checked before any edit, so an ordinal of 6 or more throws and changes neither the tag nor
  // XMP.
  if (ordinal >= kRatingTexts.size()) throw ERangeError();
  if (value == TWindowsStarRating::urUndefined) {
    Sections(ikPrimary).Remove(tagids::Rating);
  } else {
    Sections(ikPrimary).SetWordValue(tagids::Rating, 0, static_cast<std::uint16_t>(ordinal));
  }
  // Both XMP ratings are written on every call, including the undefined one, which passes the
  // empty texts of row 0.
  MirrorToXMP(XMPPacket(), {{skMicrosoftPhoto, "Rating"}}, kRatingTexts[ordinal].MicrosoftPhoto);
  MirrorToXMP(XMPPacket(), {{skXMPBasic, "Rating"}}, kRatingTexts[ordinal].XMPBasic);
}

TExifFileSource TCustomExifData::FileSource() const {
  // The stored byte is cast as it stands, without a range check.
  return static_cast<TExifFileSource>(ReadExifByte(*this, tagids::FileSource));
}
void TCustomExifData::SetFileSource(TExifFileSource value) {
  WriteExifByte(*this, tagids::FileSource, static_cast<std::uint8_t>(value), "FileSource");
}

TExifSceneType TCustomExifData::SceneType() const {
  return static_cast<TExifSceneType>(ReadExifByte(*this, tagids::SceneType));
}
void TCustomExifData::SetSceneType(TExifSceneType value) {
  WriteExifByte(*this, tagids::SceneType, static_cast<std::uint8_t>(value), "SceneType");
}

}  // namespace vorlanth
