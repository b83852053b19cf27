#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "metadata/jpeg/jpeg_head.h"
#include "platform/stream.h"

namespace vorlanth {

// What cleaning a head removes and keeps; the one place where that is
// decided. The default removes every Exif block with its thumbnail and keeps
// the XMP packet.
struct TCleaningRules {
  // Everything goes but what the picture needs to be shown as before: the
  // JFIF segment (without its thumbnail), the ICC profile, Adobe's colour
  // transform, the tables, frame and scan headers. Stray bytes go too, and
  // the file ends with the main picture's EOI: the images of a
  // multi-picture index after it and any other data there go.
  bool RemoveEverything = false;
  // The source's orientation stays, in an Exif block of its own that holds
  // nothing else, so that a photo taken sideways is not shown sideways.
  bool KeepOrientation = false;

  bool operator==(const TCleaningRules&) const = default;
};

// A part of the source that the cleaned file lacks.
struct TRemovedPart {
  // The segment's marker; 0 for the parts that are no whole segment.
  std::uint8_t Marker = 0;
  // A segment's kind as the leak scan names it ("Exif", "XMP", "Photoshop",
  // "comment", "MPF", "APP12 PictureInfo"...), or one of the other parts:
  // "JFIF thumbnail", "stray bytes", "trailer" (everything after the
  // picture's EOI).
  std::string Kind;
  std::int64_t Offset = 0;  // in the source
  std::int64_t Size = 0;

  // The kind, with the size for the parts that are no segment:
  // "comment", "trailer (1200 bytes)".
  std::string Text() const;
  bool operator==(const TRemovedPart&) const = default;
};

struct TCleanedHead {
  // False when the file is to be copied unchanged: by default when it holds
  // no Exif to remove; with KeepOrientation also when its one Exif segment
  // is already the block that keeps its orientation, byte for byte; with
  // RemoveEverything only when the cleaned file would be the source itself.
  bool Changed = false;
  // The new head when Changed, SOI included.
  std::vector<std::uint8_t> Bytes;
  // The cleaned file is Bytes followed by the source's bytes from RestStart
  // up to RestEnd (nullopt: to the end of the file). RestStart is the
  // head's RestOffset, except with RemoveEverything: the first SOS marker,
  // without the stray bytes in front of it.
  std::int64_t RestStart = 0;
  std::optional<std::int64_t> RestEnd;
  // What was salvaged, in plain words without the file's name.
  std::vector<std::string> Notes;
  // What the cleaned file lacks, in the source's order; an Exif segment
  // that a block of the kept orientation replaces is listed too. A segment
  // written anew (the XMP packet) or moved (APP0) is not.
  std::vector<TRemovedPart> Removed;
};

// Cleans a head by the default rules, as TJpegImageEx cleans a whole
// picture after ExifData().Clear(false): every Exif APP1 segment goes,
// readable or not; the first XMP packet that reads is written anew behind
// the APP0 segments, which come first; every other segment, and every stray
// byte, stays in its order. The fill bytes (0xFF) in front of a segment that
// moves or goes leave with it; those of the segments that stay, stay. An XMP
// packet that cannot be read stays as it was, with a note.
TCleanedHead CleanJPEGHead(const TJPEGHead& head);

// The same by any rules. KeepOrientation puts the block that keeps the
// orientation behind the APP0 segments (behind JFIF under
// RemoveEverything); a file whose orientation cannot be read gets none, with
// a note. source is the file the head was read from: RemoveEverything reads
// its size and its picture data to find where the picture ends (a picture
// without an EOI keeps everything up to the end of the file, with a note);
// EJPEGStructureError when metadata (an APPn or COM segment) stands between
// the picture's scans, where the copied picture data would keep it.
TCleanedHead CleanJPEGHead(const TJPEGHead& head, const TCleaningRules& rules, TStream& source);

// The last look at a cleaned file's head before it replaces anything:
// EJPEGStructureError when it lacks the source's frame header (the same
// marker and bytes) or holds an Exif segment, except, with KeepOrientation,
// one that holds the source's orientation and nothing else (and it must be
// there when the source's orientation is kept). With RemoveEverything, also
// when it holds a segment that rule removes, a JFIF thumbnail or any byte
// between its segments.
void CheckCleanedHead(const TJPEGHead& output, const TJPEGHead& source, const TCleaningRules& rules = {});

}  // namespace vorlanth
