// The plain named properties of the GPS directory: texts, the altitude
// reference and the reference letters. Their XMP names come from the GPS
// tag-name table; a tag without a name there is not mirrored.
#include <string>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/gps_tag_names.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/ascii_case.h"
#include "platform/exceptions.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

using enum TExifIfdKind;

// Tags without a name in the GPS table are skipped silently. The UTF-8 tag text is converted to
// UTF-16 and written as a simple property.
void MirrorGPSText(TCustomExifData& data, std::uint16_t id, std::string_view text) {
  if (const auto name = FindGPSTagXMPName(id)) {
    data.XMPPacket().UpdateProperty(TXMPSchemaKind::skExif, *name, TXMPPropertyForm::pfSimple, Utf8ToUtf16(text));
  }
}

// The tag is written before XMP, and both get the same text, including an empty one.
void WriteGPSText(TCustomExifData& data, std::uint16_t id, std::string_view value) {
  data.Sections(ikGps).SetStringValue(id, value);
  MirrorGPSText(data, id, value);
}

// letters[k - 1] is the letter of ordinal k; an unknown letter reads as 0.
template <class TEnum>
TEnum ReadGPSLetter(const TCustomExifData& data, std::uint16_t id, std::string_view letters) {
  // Only the first character counts, upper-cased. With the letters "KMN", a stored "m" is found at
  // index 1 and reads as ordinal 2, while "X" or an empty tag reads as 0.
  const std::string text = data.Sections(ikGps).GetStringValue(id);
  if (text.empty()) return TEnum{};
  const std::size_t found = letters.find(AsciiUpperCase(text.front()));
  return found == std::string_view::npos ? TEnum{} : static_cast<TEnum>(found + 1);
}

template <class TEnum>
void WriteGPSLetter(TCustomExifData& data, std::uint16_t id, std::string_view letters, TEnum value) {
  // Checked before any edit, so an ordinal beyond the letters throws and leaves the tag and XMP as
  // they were. With "AV", ordinal 2 writes "V", and ordinal 0 writes an empty text.
  const auto ordinal = static_cast<std::size_t>(value);
  if (ordinal > letters.size()) throw ERangeError();
  const std::string_view letter = ordinal == 0 ? std::string_view() : letters.substr(ordinal - 1, 1);
  WriteGPSText(data, id, letter);
}

// The position of each letter fixes its ordinal (index k-1 is ordinal k), so these strings must
// follow the enumerations' order.
constexpr std::string_view kStatusLetters = "AV";
constexpr std::string_view kMeasureModeLetters = "23";
constexpr std::string_view kSpeedLetters = "KMN";
// Shared by the track, image direction and destination bearing references.
constexpr std::string_view kDirectionLetters = "TM";
constexpr std::string_view kDistanceLetters = "KMN";

}  // namespace

std::string TCustomExifData::GPSSatellites() const { return Sections(ikGps).GetStringValue(tagids::GPSSatellites); }
void TCustomExifData::SetGPSSatellites(std::string_view value) { WriteGPSText(*this, tagids::GPSSatellites, value); }

std::string TCustomExifData::GPSMapDatum() const { return Sections(ikGps).GetStringValue(tagids::GPSMapDatum); }
void TCustomExifData::SetGPSMapDatum(std::string_view value) { WriteGPSText(*this, tagids::GPSMapDatum, value); }

std::string TCustomExifData::GPSDateStamp() const { return Sections(ikGps).GetStringValue(tagids::GPSDateStamp); }
// Written as given, with no format check. SetGPSDateTimeUTC also writes the date through here, so
// it is mirrored the same way.
void TCustomExifData::SetGPSDateStamp(std::string_view value) { WriteGPSText(*this, tagids::GPSDateStamp, value); }

TGPSAltitudeRef TCustomExifData::GPSAltitudeRef() const {
  // Stored 0 is above, 1 below sea level; anything else counts as missing.
  constexpr std::uint8_t kMissing = 0xFF;
  // Maps stored 0 to ordinal 1, above sea level, and stored 1 to ordinal 2, below sea level.
  const std::uint8_t stored = Sections(ikGps).GetByteValue(tagids::GPSAltitudeRef, 0, kMissing, 0, 1);
  return stored == kMissing ? TGPSAltitudeRef::alTagMissing : static_cast<TGPSAltitudeRef>(stored + 1);
}

void TCustomExifData::SetGPSAltitudeRef(TGPSAltitudeRef value) {
  // Unlike the texts, the altitude reference takes its XMP name from GPSTagXMPName.
  const auto name = GPSTagXMPName(tagids::GPSAltitudeRef);
  switch (value) {
    case TGPSAltitudeRef::alTagMissing:
      Sections(ikGps).Remove(tagids::GPSAltitudeRef);
      XMPPacket().RemoveProperty(TXMPSchemaKind::skExif, name);
      return;
    case TGPSAltitudeRef::alAboveSeaLevel:
    case TGPSAltitudeRef::alBelowSeaLevel: {
      // The inverse of the read: ordinal 1 stores 0, and ordinal 2 stores 1. XMP gets the same
      // stored number.
      const auto stored = static_cast<std::uint8_t>(static_cast<int>(value) - 1);
      Sections(ikGps).SetByteValue(tagids::GPSAltitudeRef, 0, stored);
      XMPPacket().UpdateProperty(TXMPSchemaKind::skExif, name, stored);
      return;
    }
  }
  // Any other value falls out of the switch and throws before anything is edited.
  throw ERangeError();
}

TGPSStatus TCustomExifData::GPSStatus() const {
  // "A" reads as ordinal 1 and "V" as ordinal 2.
  return ReadGPSLetter<TGPSStatus>(*this, tagids::GPSStatus, kStatusLetters);
}
void TCustomExifData::SetGPSStatus(TGPSStatus value) {
  WriteGPSLetter(*this, tagids::GPSStatus, kStatusLetters, value);
}

TGPSMeasureMode TCustomExifData::GPSMeasureMode() const {
  return ReadGPSLetter<TGPSMeasureMode>(*this, tagids::GPSMeasureMode, kMeasureModeLetters);
}
void TCustomExifData::SetGPSMeasureMode(TGPSMeasureMode value) {
  WriteGPSLetter(*this, tagids::GPSMeasureMode, kMeasureModeLetters, value);
}

TGPSSpeedRef TCustomExifData::GPSSpeedRef() const {
  return ReadGPSLetter<TGPSSpeedRef>(*this, tagids::GPSSpeedRef, kSpeedLetters);
}
void TCustomExifData::SetGPSSpeedRef(TGPSSpeedRef value) {
  WriteGPSLetter(*this, tagids::GPSSpeedRef, kSpeedLetters, value);
}

TGPSDirectionRef TCustomExifData::GPSTrackRef() const {
  return ReadGPSLetter<TGPSDirectionRef>(*this, tagids::GPSTrackRef, kDirectionLetters);
}
void TCustomExifData::SetGPSTrackRef(TGPSDirectionRef value) {
  WriteGPSLetter(*this, tagids::GPSTrackRef, kDirectionLetters, value);
}

TGPSDirectionRef TCustomExifData::GPSImgDirectionRef() const {
  return ReadGPSLetter<TGPSDirectionRef>(*this, tagids::GPSImgDirectionRef, kDirectionLetters);
}
void TCustomExifData::SetGPSImgDirectionRef(TGPSDirectionRef value) {
  WriteGPSLetter(*this, tagids::GPSImgDirectionRef, kDirectionLetters, value);
}

TGPSDirectionRef TCustomExifData::GPSDestBearingRef() const {
  return ReadGPSLetter<TGPSDirectionRef>(*this, tagids::GPSDestBearingRef, kDirectionLetters);
}
void TCustomExifData::SetGPSDestBearingRef(TGPSDirectionRef value) {
  WriteGPSLetter(*this, tagids::GPSDestBearingRef, kDirectionLetters, value);
}

TGPSDistanceRef TCustomExifData::GPSDestDistanceRef() const {
  return ReadGPSLetter<TGPSDistanceRef>(*this, tagids::GPSDestDistanceRef, kDistanceLetters);
}
void TCustomExifData::SetGPSDestDistanceRef(TGPSDistanceRef value) {
  WriteGPSLetter(*this, tagids::GPSDestDistanceRef, kDistanceLetters, value);
}

}  // namespace vorlanth
