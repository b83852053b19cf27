// GPSDateTimeUTC: the GPS date stamp (text) and time stamp (three fractions)
// read and written as one date-time. Both are UTC by definition, so nothing
// is converted.
#include <cmath>
#include <cstdio>

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/gps_tag_names.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/update_bracket.h"
#include "metadata/xmp/xmp_packet.h"
#include "platform/integer_text.h"

namespace vorlanth {

namespace {

using enum TExifIfdKind;

// "YYYY:MM:DD"; the separators are not examined.
TDateTime DateStampDay(std::string_view text) {
  constexpr std::size_t kLength = 10;
  std::int32_t year = 0, month = 0, day = 0;
  TDateTime value = 0;
  if (text.size() != kLength || !TryStrToInt(text.substr(0, 4), year) || !TryStrToInt(text.substr(5, 2), month) ||
      !TryStrToInt(text.substr(8, 2), day) || !TryEncodeDate(year, month, day, value)) {
    return 0;
  }
  return value;
}

// False unless all three fractions are there and make a time of day.
bool TryTimeStamp(const TExifSection& gps, TDateTime& time) {
  std::uint32_t parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    const TRationalValue fraction = gps.GetFractionValue(tagids::GPSTimeStamp, i);
    if (IsMissingRational(fraction)) return false;
    parts[i] = fraction.Numerator / fraction.Denominator;
  }
  // Parts beyond the int range turn negative and are refused like 24 hours.
  return TryEncodeTime(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]), 0, time);
}

}  // namespace

TDateTime TCustomExifData::GPSDateTimeUTC() const {
  const TExifSection& gps = Sections(ikGps);
  TDateTime day = DateStampDay(gps.GetStringValue(tagids::GPSDateStamp));
  TDateTime time = 0;
  if (!TryTimeStamp(gps, time)) return day;
  // A time without its own date takes the day the picture was taken.
  if (day == 0) day = std::trunc(DateTime());
  if (day == 0) day = std::trunc(DateTimeOriginal());
  return day >= 0 ? day + time : day - time;
}

void TCustomExifData::SetGPSDateTimeUTC(TDateTime value) {
  InUpdateBracket(this, [&] {
    TExifSection& gps = Sections(ikGps);
    if (value == 0) {
      gps.Remove({tagids::GPSDateStamp, tagids::GPSTimeStamp});
      XMPPacket().RemoveProperty(TXMPSchemaKind::skExif, GPSTagXMPName(tagids::GPSTimeStamp));
      return;
    }
    const TDateTimeParts parts = DecodeDateTime(value);
    char date[32];
    std::snprintf(date, sizeof date, "%.4d:%.2d:%.2d", parts.Year, parts.Month, parts.Day);
    SetGPSDateStamp(date);
    gps.SetRationalValue(tagids::GPSTimeStamp, 0, {static_cast<std::uint32_t>(parts.Hour), 1});
    gps.SetRationalValue(tagids::GPSTimeStamp, 1, {static_cast<std::uint32_t>(parts.Minute), 1});
    gps.SetRationalValue(tagids::GPSTimeStamp, 2, {static_cast<std::uint32_t>(parts.Second), 1});
    XMPPacket().UpdateDateTimeProperty(TXMPSchemaKind::skExif, GPSTagXMPName(tagids::GPSTimeStamp), value, false);
  });
}

}  // namespace vorlanth
