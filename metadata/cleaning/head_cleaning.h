#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "metadata/jpeg/jpeg_head.h"
#include "metadata/jpeg/scan_data_end.h"
#include "metadata/xmp/xmp_segment.h"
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

// One stretch of a cleaned file: bytes the cleaning made (a range of
// TCleanedHead::Bytes) or a range of the source, copied as it stands.
struct TFilePiece {
  bool Made = false;
  std::int64_t Offset = 0;
  // nullopt: up to the end of the source (a range of the source only).
  std::optional<std::int64_t> Size;

  bool operator==(const TFilePiece&) const = default;
};

// A piece of a cleaned file with its size resolved (a range to the
// source's end takes what the source holds from its offset on) and where it
// lands in the cleaned file.
struct TPlacedPiece {
  bool Made = false;
  std::int64_t From = 0;  // in the made bytes or the source
  std::int64_t Size = 0;
  std::int64_t At = 0;  // in the cleaned file
};

struct TCleanedHead {
  // False when the file is to be copied unchanged: by default when it holds
  // no Exif to remove; with KeepOrientation also when its one Exif segment
  // is already the block that keeps its orientation, byte for byte; with
  // RemoveEverything only when the cleaned file would be the source itself.
  bool Changed = false;
  // The bytes the cleaning made when Changed: the new head, SOI included.
  std::vector<std::uint8_t> Bytes;
  // The cleaned file when Changed, piece after piece: first the new head,
  // whole, then ranges of the source from the first scan on, around the
  // segments between the scans that the rules remove (its stray bytes
  // included by default; RemoveEverything starts at the SOS marker and ends
  // after the picture's EOI when it has one).
  std::vector<TFilePiece> Pieces;
  // What was salvaged, in plain words without the file's name.
  std::vector<std::string> Notes;
  // What the cleaned file lacks, in the source's order; an Exif segment
  // that a block of the kept orientation replaces is listed too. A segment
  // written anew (the XMP packet) or moved (APP0) is not.
  std::vector<TRemovedPart> Removed;
  // A JPEG file's picture data as they stand in the cleaned file (the
  // source when nothing changed), at its offsets: what the plan's one walk
  // of the source's picture data found and kept. The scan of what is left
  // takes them from here instead of reading the picture data again.
  std::optional<TPictureData> PictureData;
  // The XMP segment written anew, at its offset in the cleaned file, with
  // the document it was written from: the scan of what is left reads that
  // document instead of parsing the packet once more.
  std::optional<TParsedXMPSegment> WrittenXMP;

  // Appends a range of the source (size nullopt: to its end), joined to the
  // last piece when that is the range just before it.
  void KeepSourceRange(std::int64_t offset, std::optional<std::int64_t> size);
  // Appends bytes made by the cleaning, kept in Bytes.
  void AddMadeBytes(std::span<const std::uint8_t> bytes);

  // Where the last range of the source ends; nullopt at the source's end.
  std::optional<std::int64_t> SourceEnd() const;
  // Whether the picture data is copied in more than one range, around
  // segments removed from between its scans.
  bool CutsPictureData() const;
  // The pieces in order, each placed in the cleaned file of a source of
  // sourceSize bytes; the whole source when nothing changed, as the file
  // is then written as its copy.
  std::vector<TPlacedPiece> PlacedPieces(std::int64_t sourceSize) const;
};

// Cleans a file by its head and the rules. By default, as TJpegImageEx
// cleans a whole picture after ExifData().Clear(false): every Exif APP1
// segment goes, readable or not, those that stand between a progressive
// picture's scans too; the first XMP packet that reads is written anew
// behind the APP0 segments, which come first; every other segment, and every
// stray byte, stays in its order. The fill bytes (0xFF) in front of a segment
// that moves or goes leave with it; those of the segments that stay, stay.
// An XMP packet that cannot be read stays as it was, with a note.
// KeepOrientation puts the block that keeps the orientation behind the APP0
// segments (behind JFIF under RemoveEverything); a file whose orientation
// cannot be read gets none, with a note. source is the file the head was
// read from: its picture data are read, in blocks, for the segments between
// the scans, which a decoder passes over, so that leaving them out of the
// copied ranges changes no pixel and needs no re-encoding. RemoveEverything
// leaves out all metadata (APPn and COM segments) there, and ends the file
// at the picture's EOI (a picture without an EOI keeps everything up to the
// end of the file, with a note).
TCleanedHead CleanJPEGHead(const TJPEGHead& head, const TCleaningRules& rules, TStream& source);

}  // namespace vorlanth
