#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlanth {

// Values found in files are shown to a user and written into reports: the
// text without the spaces and NULs around it, control characters and bytes
// that are no UTF-8 escaped (\n, \xNN), cut after maxCharacters characters
// with "..." added.
inline constexpr std::size_t MaxValueCharacters = 80;
std::string PrintableValue(std::string_view text, std::size_t maxCharacters = MaxValueCharacters);

// True when the text holds nothing but spaces, tabs, line ends and NULs.
bool IsBlank(std::string_view text);

// The runs of at least minLength printable ASCII characters in binary data,
// as single bytes or as UTF-16 little-endian units, in order. Vendor blocks
// keep their names, serial numbers and notes this way.
std::vector<std::string> PrintableStrings(std::span<const std::uint8_t> bytes, std::size_t minLength = 4);

// The first maxCount strings joined by " | ".
std::string JoinedStrings(const std::vector<std::string>& strings, std::size_t maxCount = 4);

// The first e-mail address in the text: local part, "@", a domain with a dot
// and a top-level part of two letters or more.
std::optional<std::string> FindEmailAddress(std::string_view text);

// The first date and time written as "YYYY:MM:DD HH:MM:SS" (or with "-"
// between the date's parts and "T" before the time) whose numbers are a
// plausible date.
std::optional<std::string> FindDateTimeText(std::string_view text);

// UTF-16 text of either byte order as UTF-8, up to its first NUL.
std::string Utf16BytesToUtf8(std::span<const std::uint8_t> bytes, bool bigEndian);

}  // namespace vorlanth
