#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace vorlanth {

// JPEG marker bytes as the JPEG standard names them.
namespace JPEGMarker {
inline constexpr std::uint8_t TEM = 0x01;
inline constexpr std::uint8_t SOF0 = 0xC0, SOF1 = 0xC1, SOF2 = 0xC2, SOF3 = 0xC3;
inline constexpr std::uint8_t SOF5 = 0xC5, SOF6 = 0xC6, SOF7 = 0xC7;
inline constexpr std::uint8_t SOF9 = 0xC9, SOF10 = 0xCA, SOF11 = 0xCB;
inline constexpr std::uint8_t SOF13 = 0xCD, SOF14 = 0xCE, SOF15 = 0xCF;
inline constexpr std::uint8_t RST0 = 0xD0, RST7 = 0xD7;
inline constexpr std::uint8_t SOI = 0xD8, EOI = 0xD9, SOS = 0xDA;
inline constexpr std::uint8_t APP0 = 0xE0, APP1 = 0xE1;
}  // namespace JPEGMarker

// Markers that stand alone, without a length field and data.
constexpr bool HasNoLengthField(std::uint8_t marker) {
  return marker == JPEGMarker::TEM || (marker >= JPEGMarker::RST0 && marker <= JPEGMarker::EOI);
}

// A set of marker bytes.
class TJPEGMarkerSet {
 public:
  constexpr TJPEGMarkerSet() = default;
  constexpr TJPEGMarkerSet(std::initializer_list<std::uint8_t> markers) {
    for (auto marker : markers) Include(marker);
  }
  constexpr void Include(std::uint8_t marker) { FWords[marker / 64] |= std::uint64_t{1} << (marker % 64); }
  constexpr void Exclude(std::uint8_t marker) { FWords[marker / 64] &= ~(std::uint64_t{1} << (marker % 64)); }
  constexpr bool Contains(std::uint8_t marker) const { return (FWords[marker / 64] >> (marker % 64)) & 1; }

 private:
  std::array<std::uint64_t, 4> FWords{};
};

// The frame headers that carry the picture's size: not DHT (0xC4), JPG
// (0xC8) or the arithmetic-coded ones.
inline constexpr TJPEGMarkerSet FrameHeaderMarkers = {JPEGMarker::SOF0, JPEGMarker::SOF1, JPEGMarker::SOF2,
                                                      JPEGMarker::SOF3, JPEGMarker::SOF5, JPEGMarker::SOF6,
                                                      JPEGMarker::SOF7};

// Every frame header, arithmetic-coded ones included: a picture needs one
// of them before its first scan.
inline constexpr TJPEGMarkerSet AnyFrameHeaderMarkers = {
    JPEGMarker::SOF0,  JPEGMarker::SOF1,  JPEGMarker::SOF2, JPEGMarker::SOF3,  JPEGMarker::SOF5,
    JPEGMarker::SOF6,  JPEGMarker::SOF7,  JPEGMarker::SOF9, JPEGMarker::SOF10, JPEGMarker::SOF11,
    JPEGMarker::SOF13, JPEGMarker::SOF14, JPEGMarker::SOF15};

}  // namespace vorlanth
