/*
 * Turns raw metadata text into what a person reads. Split, NumberOf and DegreesOf read numbers,
 * rationals and degree lists, and the formatters build coordinates, dates, time stamps and
 * orientations from them. ReadableValue picks a formatter by the property's name, with
 * ReadableRationals as the fallback. Each path returns the raw text unchanged when parsing fails.
 */
#include "app/cli/readable_value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorlanth {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Empty parts are kept: "a,,b" gives three parts and "" gives one empty part, which NumberOf then
// rejects.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// "42", "-3", "42.12" or "4212/100" as a number; none for anything else.
std::optional<double> NumberOf(std::string_view text) {
  // The text before the first slash and the rest are each read again, so "4212/100" gives 42.12; a
  // zero denominator gives none rather than infinity.
  const std::size_t slash = text.find('/');
  if (slash != std::string_view::npos) {
    const auto numerator = NumberOf(text.substr(0, slash));
    const auto denominator = NumberOf(text.substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0) return std::nullopt;
    return *numerator / *denominator;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  // The fixed format takes no exponent, so "1e3" fails; a leading minus is read, a leading plus is
  // not.
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Degrees, minutes and seconds as numbers: one to three of them.
std::optional<double> DegreesOf(const std::vector<std::string_view>& parts) {
  if (parts.empty() || parts.size() > 3) return std::nullopt;
  double degrees = 0;
  // Each later part counts 60 times less: "47 35 4212/100" gives 47 + 35/60 + 42.12/3600 =
  // 47.595033.
  double unit = 1;
  for (std::string_view part : parts) {
    const auto number = NumberOf(part);
    if (!number || *number < 0) return std::nullopt;
    degrees += *number / unit;
    unit *= 60;
  }
  return degrees;
}

std::string CoordinateText(double degrees, std::string_view ref) {
  // In hundredths of a second, so that rounding carries into the minutes.
  const auto hundredths = static_cast<std::uint64_t>(std::llround(degrees * 360000));
  // Traced: 47.595033 * 360000 rounds to 17134212, which gives 47 degrees, 214212 / 6000 = 35
  // minutes, and a remainder of 4212 hundredths, so 42.12 seconds.
  std::string text = std::to_string(hundredths / 360000) + "\u00B0 " + std::to_string(hundredths / 6000 % 60) + "' " +
                     NumberText(static_cast<double>(hundredths % 6000) / 100) + "\"";
  if (!ref.empty()) text += " " + std::string(ref);
  // DegreesOf never yields a negative value; only a reference of S or W gives the decimal form its
  // minus sign.
  const bool negative = ref == "S" || ref == "W";
  return text + " (" + NumberText(negative ? -degrees : degrees) + "\u00B0)";
}

bool IsCoordinateName(std::string_view name) {
  // A name matches with or without an "exif:" prefix.
  if (name.starts_with("exif:")) name.remove_prefix(5);
  return name == "GPSLatitude" || name == "GPSLongitude" || name == "GPSDestLatitude" || name == "GPSDestLongitude";
}

bool IsExifDateName(std::string_view name) {
  return name == "DateTime" || name == "DateTimeOriginal" || name == "DateTimeDigitized" || name == "GPSDateStamp";
}

// "2024:05:18 10:42:07" or "2024:05:18" with dashes in the date.
std::string ReadableExifDate(std::string_view raw) {
  // Only the two date colons are checked, and a time, when present, must follow a space;
  // "2024:05:18 10:42:07" becomes "2024-05-18 10:42:07".
  const bool isDate = raw.size() >= 10 && raw[4] == ':' && raw[7] == ':' && (raw.size() == 10 || raw[10] == ' ');
  if (!isDate) return std::string(raw);
  std::string text(raw);
  text[4] = text[7] = '-';
  return text;
}

// "14,54,1925/100" or "14 54 1925/100": "14:54:19.25", UTC as GPS keeps it.
std::string TimeStampText(std::string_view raw) {
  // Commas when any appear, else spaces; anything but three readable, non-negative parts gives the
  // raw text.
  const char separator = raw.find(',') != std::string_view::npos ? ',' : ' ';
  const std::vector<std::string_view> parts = Split(raw, separator);
  if (parts.size() != 3) return std::string(raw);
  const auto hours = NumberOf(parts[0]), minutes = NumberOf(parts[1]), seconds = NumberOf(parts[2]);
  if (!hours || !minutes || !seconds || *hours < 0 || *minutes < 0 || *seconds < 0) return std::string(raw);
  const auto twoDigits = [](double value) {
    const std::string text = NumberText(value);
    // Pads values below 10: 9.5 gives "09.5", while 19.25 stays "19.25".
    return value < 10 ? "0" + text : text;
  };
  return twoDigits(*hours) + ":" + twoDigits(*minutes) + ":" + twoDigits(*seconds) + " UTC";
}

std::string OrientationText(std::string_view raw) {
  static constexpr const char* kWords[] = {
      "upright",
      "mirrored left to right",
      "turned 180\u00B0",
      "mirrored top to bottom",
      "mirrored left to right and turned 90\u00B0 anticlockwise",
      "turned 90\u00B0 clockwise",
      "mirrored left to right and turned 90\u00B0 clockwise",
      "turned 90\u00B0 anticlockwise",
  };
  const auto value = NumberOf(raw);
  // Only the whole numbers 1 to 8 get words, from kWords[value - 1]: "6" gives "6 (turned 90°
  // clockwise)".
  if (!value || *value < 1 || *value > 8 || *value != std::floor(*value)) return std::string(raw);
  return std::string(raw) + " (" + kWords[static_cast<int>(*value) - 1] + ")";
}

}  // namespace

std::string NumberText(double value) {
  char text[64];
  // Six fixed decimals, then the trailing zeros and a bare point are dropped: 30.0 is "30.000000"
  // and becomes "30"; -0.0000001 ends as "-0" and is given as "0".
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  if (error != std::errc()) return std::to_string(value);
  std::string result(text, end);
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  return result == "-0" ? "0" : result;
}

std::string ReadableRationals(std::string_view text) {
  // The scan joins a tag's values with spaces, the library's text with commas.
  const char separator =
      text.find(',') != std::string_view::npos && text.find(' ') == std::string_view::npos ? ',' : ' ';
  std::string readable;
  bool anyFraction = false;
  for (std::string_view part : Split(text, separator)) {
    const auto number = NumberOf(part);
    // A single unreadable part gives back the whole text unchanged.
    if (!number) return std::string(text);
    // A whole number stays as written: "007" may be a serial number.
    const bool fraction = part.find('/') != std::string_view::npos;
    anyFraction = anyFraction || fraction;
    readable +=
        (readable.empty() ? "" : std::string(1, separator)) + (fraction ? NumberText(*number) : std::string(part));
  }
  // With no fraction anywhere, the text is returned exactly as written, separators included.
  return anyFraction ? readable : std::string(text);
}

std::string ReadableCoordinate(std::string_view text, std::string_view ref) {
  std::string_view value = text;
  std::string_view letters = ref;
  // XMP's form ends in its letter.
  std::size_t end = value.size();
  while (end > 0 && IsAsciiLetter(value[end - 1])) --end;
  // Trailing letters take the place of ref: "47,35.702N" splits into "47,35.702" and "N", giving
  // 47 + 35.702/60 = 47.595033.
  if (end < value.size()) {
    letters = value.substr(end);
    value = value.substr(0, end);
  }
  // Commas join the parts in XMP and in the library's text of a tag.
  const auto degrees = DegreesOf(Split(value, value.find(',') != std::string_view::npos ? ',' : ' '));
  if (!degrees) return std::string(text);
  // Only the first letter counts as the reference.
  return CoordinateText(*degrees, letters.substr(0, letters.empty() ? 0 : 1));
}

std::string ReadableValue(std::string_view name, std::string_view raw, std::string_view ref) {
  // Any name not matched here falls through to ReadableRationals.
  if (IsCoordinateName(name)) return ReadableCoordinate(raw, ref);
  if (IsExifDateName(name)) return ReadableExifDate(raw);
  if (name == "Orientation") return OrientationText(raw);
  if (name == "GPSTimeStamp") return TimeStampText(raw);
  return ReadableRationals(raw);
}

}  // namespace vorlanth
