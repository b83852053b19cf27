#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/jpeg/segment_kind.h"

namespace vorlanth {

// What a piece of metadata tells about the person behind a photo.
enum class TLeakClass {
  lcLocation,    // where it was taken: GPS positions, place names
  lcPerson,      // names, e-mail addresses, copyright owners
  lcDevice,      // make, model, serial numbers, lens, software
  lcTime,        // dates and times
  lcIdentifier,  // document, instance and unique image ids
  lcPicture,     // thumbnails, previews, further images
  lcText,        // comments, descriptions, keywords, titles, data not understood
};

inline constexpr std::array<TLeakClass, 7> AllLeakClasses = {
    TLeakClass::lcLocation,   TLeakClass::lcPerson,  TLeakClass::lcDevice, TLeakClass::lcTime,
    TLeakClass::lcIdentifier, TLeakClass::lcPicture, TLeakClass::lcText};

// "location", "person", "device", "time", "identifier", "picture", "text".
std::string_view LeakClassName(TLeakClass leakClass);

// One piece of metadata that tells something about the person.
struct TLeakFinding {
  TLeakClass Class = TLeakClass::lcText;
  // Where it lies, as a user reads it: "Exif", "XMP", "IPTC", "comment",
  // "MPF image 2 Exif", "trailer"...
  std::string Segment;
  // What it is: "GPSLatitude", "exif:GPSLatitude", "By-line"...
  std::string Name;
  // Its value, shortened and printable; a size for binary data.
  std::string Value;

  bool operator==(const TLeakFinding&) const = default;
};

// A stretch of the file: a marker segment, or a region that is none (an
// image of the multi-picture index, data after the end of the image).
struct TSegmentInfo {
  std::uint8_t Marker = 0;  // 0 for the regions that are no marker segment
  std::int64_t Offset = 0;  // of the segment's 0xFF, or of the region
  std::int64_t Size = 0;    // bytes from Offset on
  std::string Kind;         // "APP1 Exif", "DQT", "trailer", "MPF image 2"...
  // The findings it holds, as indexes into TLeakReport::Findings, in order.
  std::vector<std::size_t> Findings{};
  // What a marker segment is, as the segment identity tells it; none for
  // the regions.
  std::optional<TSegmentKind> SegmentKind{};

  bool operator==(const TSegmentInfo&) const = default;
};

struct TLeakReport {
  // In file order; the segments of an image inside the file follow that image.
  // Each finding lies in one of them.
  std::vector<TSegmentInfo> Segments;
  // In the order the segments hold them.
  std::vector<TLeakFinding> Findings;

  bool Clean() const { return Findings.empty(); }
  // The classes that some finding has, in the order of AllLeakClasses.
  std::vector<TLeakClass> Classes() const;
  bool Has(TLeakClass leakClass) const;
  // The segments that hold findings of the class, each once, in finding order.
  std::vector<std::string> SegmentsWith(TLeakClass leakClass) const;

  bool operator==(const TLeakReport&) const = default;
};

}  // namespace vorlanth
