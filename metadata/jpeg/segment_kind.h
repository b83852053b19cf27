#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vorlanth {

// The kinds of marker segments, by marker and signature. Every part of the
// program that asks what a segment is asks IdentifySegment, so that the
// cleaning, its check, the leak scan and the listing agree on it.
enum class TSegmentKind {
  skStructure,    // the picture's own tables, frame and scan headers
  skJFIF,         // APP0 "JFIF"
  skJFXX,         // APP0 "JFXX", the JFIF extension with a thumbnail
  skExif,         // APP1 "Exif" 00 and a pad byte, as readers accept it
  skXMP,          // APP1, the XMP namespace
  skExtendedXMP,  // APP1, the XMP extension namespace
  skICCProfile,   // APP2 "ICC_PROFILE"
  skMPF,          // APP2 "MPF", the multi-picture index
  skFPXR,         // APP2 "FPXR", FlashPix data
  skDucky,        // APP12 "Ducky", a web export's quality, comment and copyright
  skPictureInfo,  // APP12 text of old Olympus and Agfa cameras
  skPhotoshop,    // APP13 "Photoshop 3.0", image resources with IPTC
  skAdobe,        // APP14 "Adobe", the colour transform
  skComment,      // COM
  skVendor,       // any other APPn
};

struct TSegmentIdentity {
  TSegmentKind Kind = TSegmentKind::skStructure;
  // The short name users see: "Exif", "XMP", "comment", "DQT", "APP3 Meta"...
  std::string Name;
  // The bytes of the data that the signature takes: an Exif block's TIFF
  // header, an XMP packet start there. 0 for the kinds without a signature.
  std::size_t SignatureSize = 0;

  bool operator==(const TSegmentIdentity&) const = default;
};

// data: the segment's bytes after its length field.
TSegmentIdentity IdentifySegment(std::uint8_t marker, std::span<const std::uint8_t> data);

// The signature as the program writes it: "Exif" 00 00 in front of the TIFF
// data, the XMP namespace and its NUL in front of the packet.
inline constexpr std::array<std::uint8_t, 6> ExifHeader = {'E', 'x', 'i', 'f', 0, 0};
inline constexpr std::array<std::uint8_t, 29> XMPHeader = {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.',
                                                           'a', 'd', 'o', 'b', 'e', '.', 'c', 'o', 'm', '/',
                                                           'x', 'a', 'p', '/', '1', '.', '0', '/', 0};

// The most bytes an Exif signature takes, as readers accept it: a few bytes
// in front of "Exif", which may be in any case, its NUL and the pad byte.
inline constexpr std::size_t MaxExifSignatureSize = 10;

// The size of the Exif signature that data starts with, as IdentifySegment
// takes it for an APP1 segment; nullopt when data is no Exif block.
std::optional<std::size_t> ExifSignatureSize(std::span<const std::uint8_t> data);

// "SOF0", "DHT", "APP1", "COM"..., for any marker byte.
std::string MarkerName(std::uint8_t marker);

}  // namespace vorlanth
