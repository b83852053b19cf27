#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vorlanth {

// The kinds of marker segments the scan tells apart, by marker and signature.
enum class TSegmentKind {
  skStructure,    // the picture's own tables, frame and scan headers
  skJFIF,         // APP0 "JFIF"
  skJFXX,         // APP0 "JFXX", the JFIF extension with a thumbnail
  skExif,         // APP1 "Exif"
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
};

// data: the segment's bytes after its length field.
TSegmentIdentity IdentifySegment(std::uint8_t marker, std::span<const std::uint8_t> data);

// "SOF0", "DHT", "APP1", "COM"..., for any marker byte.
std::string MarkerName(std::uint8_t marker);

}  // namespace vorlanth
