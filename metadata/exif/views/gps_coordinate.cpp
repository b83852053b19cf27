/*
 * Views a GPS coordinate as a value tag of three fractions (degrees, minutes, seconds) plus a
 * reference tag, whose ID is taken as one below the value tag's. The pair is mirrored into XMP as
 * one text that ends with the reference letters. XMPText builds that text from the current tags,
 * so SetRefLetter reads it before storing the new reference and then replaces only the trailing
 * letters. AssignFrom copies the value tag before the reference, so the mirrored text is built
 * from the new value.
 */
#include "metadata/exif/views/gps_coordinate.h"

#include <cmath>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/gps_tag_names.h"
#include "metadata/exif/rational.h"
#include "metadata/exif/update_bracket.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/ascii_case.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsWhole(const TRationalValue& value) { return value.Numerator % value.Denominator == 0; }

long double ValueOf(const TRationalValue& value) {
  return static_cast<long double>(value.Numerator) / static_cast<long double>(value.Denominator);
}

// XMP's "DDD,MM.mm": the degrees' whole part, then everything else as minutes
// in ten-thousandths (0.006 seconds, finer than the hundredth of a second
// cameras write), trailing zeros dropped. Digits only, whatever the locale:
// XMP readers expect a point.
std::string DegreesAndDecimalMinutes(const TRationalValue& degrees, const TRationalValue& minutes,
                                     const TRationalValue& seconds) {
  // The whole degrees go into the text's first field; only their fraction is carried over into the
  // minutes.
  const TRationalValue degreesFraction{degrees.Numerator % degrees.Denominator, degrees.Denominator};
  long double restInMinutes = ValueOf(degreesFraction) * 60 + ValueOf(minutes);
  if (!IsMissingRational(seconds)) restInMinutes += ValueOf(seconds) / 60;
  // Example: 51/1 and 3075/100 with no seconds give 307500 ten-thousandths, which become "51,30"
  // plus ".75" once trailing zeros are dropped.
  const auto tenThousandths = static_cast<std::uint64_t>(std::llround(restInMinutes * 10000));
  std::string text =
      std::to_string(degrees.Numerator / degrees.Denominator) + "," + std::to_string(tenThousandths / 10000);
  if (std::uint64_t fraction = tenThousandths % 10000; fraction != 0) {
    std::string digits = std::to_string(fraction);
    // Padded to four digits first: a fraction of 50 becomes "0050" and then ".005".
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

}  // namespace

TGPSCoordinate::TGPSCoordinate(TCustomExifData* owner, std::uint16_t valueTagID)
    : FOwner(owner),
      FRefTagID(static_cast<std::uint16_t>(valueTagID - 1)),
      FValueTagID(valueTagID),
      FXMPName(GPSTagXMPName(valueTagID)) {}

std::string TGPSCoordinate::XMPText() const {
  const TExifSection& gps = FOwner->Sections(TExifIfdKind::ikGps);
  const TRationalValue degrees = gps.GetFractionValue(FValueTagID, 0);
  const TRationalValue minutes = gps.GetFractionValue(FValueTagID, 1);
  const TRationalValue seconds = gps.GetFractionValue(FValueTagID, 2);
  // Without degrees and minutes there is no XMP text; missing seconds only shorten it.
  if (IsMissingRational(degrees) || IsMissingRational(minutes)) return {};
  const std::string ref = gps.GetStringValue(FRefTagID);
  const bool withSeconds = !IsMissingRational(seconds);
  // All-whole values give plain fields such as "51,30,15N"; any fraction switches to the
  // decimal-minutes form.
  if (IsWhole(degrees) && IsWhole(minutes) && (!withSeconds || IsWhole(seconds))) {
    std::string text = std::to_string(degrees.Numerator / degrees.Denominator) + "," +
                       std::to_string(minutes.Numerator / minutes.Denominator);
    if (withSeconds) text += "," + std::to_string(seconds.Numerator / seconds.Denominator);
    return text + ref;
  }
  return DegreesAndDecimalMinutes(degrees, minutes, seconds) + ref;
}

std::optional<char> TGPSCoordinate::RefLetter() const {
  const TExifSection& gps = FOwner->Sections(TExifIfdKind::ikGps);
  if (!gps.TagExists(FRefTagID, {TExifDataType::dtAscii}, 2)) return std::nullopt;
  // Only the first byte is used, upper-cased, so "n" reads as 'N'.
  return AsciiUpperCase(static_cast<char>(gps.Find(FRefTagID)->Data()[0]));
}

void TGPSCoordinate::SetRefLetter(std::optional<char> letter) {
  TExifSection& gps = FOwner->Sections(TExifIfdKind::ikGps);
  if (!letter) {
    gps.Remove(FRefTagID);
    FOwner->XMPPacket().RemoveProperty(TXMPSchemaKind::skExif, FXMPName);
    return;
  }
  const std::string newRef(1, AsciiUpperCase(*letter));
  std::string text = XMPText();  // still ends with the old reference
  gps.SetStringValue(FRefTagID, newRef);
  // With no coordinate value, the reference tag is still stored but the XMP property is left as it
  // was.
  if (text.empty()) return;
  std::size_t keep = text.size();
  while (keep > 0 && IsAsciiLetter(text[keep - 1])) --keep;
  text.replace(keep, std::string::npos, newRef);
  FOwner->XMPPacket().UpdateProperty(TXMPSchemaKind::skExif, FXMPName, TXMPPropertyForm::pfSimple, Utf8ToUtf16(text));
}

void TGPSCoordinate::Clear() {
  // Both the value tag and the reference tag go, along with their XMP mirror.
  FOwner->Sections(TExifIfdKind::ikGps).Remove({FValueTagID, FRefTagID});
  FOwner->XMPPacket().RemoveProperty(TXMPSchemaKind::skExif, FXMPName);
}

void TGPSCoordinate::AssignFrom(const TGPSCoordinate& source) {
  // Between coordinates of different tags (a latitude and a destination
  // latitude) the source's own value tag is taken, so that within one
  // container the assignment copies that coordinate, as it does between
  // containers.
  const TExifTag* value = source.FOwner->Sections(TExifIfdKind::ikGps).Find(source.FValueTagID);
  if (value == nullptr) {
    // A source without a value tag clears this coordinate, reference included.
    Clear();
    return;
  }
  InUpdateBracket(FOwner, [&] {
    FOwner->Sections(TExifIfdKind::ikGps)
        .AddOrUpdate(FValueTagID, value->DataType(), value->ElementCount(), value->Data());
    // A source without a reference letter removes this coordinate's reference tag and its XMP
    // property.
    SetRefLetter(source.RefLetter());
  });
}

void TGPSCoordinate::Assign(const TPersistent& source) {
  // IsSameKind keeps latitudes and longitudes apart, so a latitude never copies into a longitude.
  if (IsSameKind(source)) {
    AssignFrom(static_cast<const TGPSCoordinate&>(source));
  } else {
    TPersistent::Assign(source);
  }
}

void TGPSCoordinate::Assign(const TPersistent* source) {
  if (source == nullptr) {
    Clear();
  } else {
    Assign(*source);
  }
}

bool TGPSLatitude::IsSameKind(const TPersistent& source) const {
  return dynamic_cast<const TGPSLatitude*>(&source) != nullptr;
}

bool TGPSLongitude::IsSameKind(const TPersistent& source) const {
  return dynamic_cast<const TGPSLongitude*>(&source) != nullptr;
}

}  // namespace vorlanth
