/*
 * Reads bounded fields of a byte span in a fixed byte order, and turns Unix seconds into text.
 * Every typed read goes through Field, so a read that would pass the end yields nullopt or empty
 * text.
 */
#include "metadata/scan/binary_fields.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "platform/date_time.h"

namespace vorlanth {

std::optional<std::span<const std::uint8_t>> TBinaryFields::Field(std::size_t at, std::size_t size) const {
  // Compares size with the room left after at rather than forming at + size, so a huge size cannot
  // wrap the sum.
  if (at > FBytes.size() || size > FBytes.size() - at) return std::nullopt;
  return FBytes.subspan(at, size);
}

std::optional<std::uint64_t> TBinaryFields::Unsigned(std::size_t at, std::size_t size) const {
  const auto field = Field(at, size);
  if (!field) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t k = 0; k < size; ++k) {
    // Big-endian takes the bytes first to last, little-endian last to first: 12 34 reads 0x1234 or
    // 0x3412.
    const std::uint8_t byte = (*field)[FBigEndian ? k : size - 1 - k];
    value = (value << 8) | byte;
  }
  return value;
}

std::optional<std::uint16_t> TBinaryFields::Word(std::size_t at) const {
  const auto value = Unsigned(at, 2);
  return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
}

std::optional<std::uint32_t> TBinaryFields::LongWord(std::size_t at) const {
  const auto value = Unsigned(at, 4);
  return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
}

std::optional<double> TBinaryFields::Double(std::size_t at) const {
  const auto value = Unsigned(at, 8);
  // The eight bytes, in the block's byte order, are taken as the bits of a double.
  return value ? std::optional<double>(std::bit_cast<double>(*value)) : std::nullopt;
}

std::string TBinaryFields::Text(std::size_t at, std::size_t size) const {
  const auto field = Field(at, size);
  if (!field) return {};
  std::string text(field->begin(), std::find(field->begin(), field->end(), 0));
  const auto first = text.find_first_not_of(' ');
  // A field of only spaces, or one starting with NUL, gives empty text.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string UnixTimeText(std::int64_t seconds) {
  // Years 1 to 9999, as the date-time type holds them.
  constexpr std::int64_t kFirst = -62'135'596'800, kLast = 253'402'300'799;
  if (seconds < kFirst || seconds > kLast) return std::to_string(seconds) + " seconds after 1970";
  const TDateTime epoch = EncodeDate(1970, 1, 1);
  // The seconds are added to the start of 1970 as milliseconds.
  const TDateTimeParts parts = DecodeDateTime(IncMilliSecond(epoch, seconds * 1000));
  char text[32];
  std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d UTC", parts.Year, parts.Month, parts.Day, parts.Hour,
                parts.Minute, parts.Second);
  return text;
}

}  // namespace vorlanth
