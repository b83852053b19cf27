#include "metadata/exif/date_time_text.h"

#include <bit>
#include <cstdint>
#include <cstdio>

#include "platform/integer_text.h"

namespace vorlanth {

namespace {

// Characters of the form counted from 0: start and length of each number.
struct TFragment {
  std::size_t Start, Length;
};
constexpr TFragment kFragments[] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};

std::string_view Fragment(std::string_view text, const TFragment& fragment) {
  return fragment.Start < text.size() ? text.substr(fragment.Start, fragment.Length) : std::string_view();
}

// The last date-time formatted, keyed by its exact bits so that two values
// never share an entry. One per thread, as nothing else is shared.
struct TFormatCache {
  bool Filled = false;
  std::uint64_t Key = 0;
  TExifDateTimeTexts Texts;
};
thread_local TFormatCache Cache;

}  // namespace

std::string DateTimeToExifString(TDateTime value) {
  if (value == 0) return std::string(19, ' ');
  const TDateTimeParts parts = DecodeDateTime(value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4d:%.2d:%.2d %.2d:%.2d:%.2d", parts.Year, parts.Month, parts.Day, parts.Hour,
                parts.Minute, parts.Second);
  return buffer;
}

bool TryExifStringToDateTime(std::string_view text, TDateTime& value) {
  int numbers[std::size(kFragments)];
  for (std::size_t i = 0; i < std::size(kFragments); ++i) {
    if (!TryStrToInt(Fragment(text, kFragments[i]), numbers[i])) return false;
  }
  return TryEncodeDateTime({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], 0}, value);
}

std::string SubSecondsToStr(TDateTime value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%.3d", DecodeDateTime(value).Millisecond);
  return buffer;
}

TExifDateTimeTexts FormatExifDateTime(TDateTime value) {
  const auto key = std::bit_cast<std::uint64_t>(value);
  if (!Cache.Filled || Cache.Key != key) {
    Cache.Texts = {DateTimeToExifString(value), SubSecondsToStr(value)};
    Cache.Key = key;
    Cache.Filled = true;
  }
  return Cache.Texts;
}

}  // namespace vorlanth
