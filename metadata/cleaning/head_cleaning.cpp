/*
 * Plans the cleaned JPEG file without writing it. CleanJPEGHead reads the picture data once, hands
 * the head to CleanExif by default or to CleanEverything under RemoveEverything, and stores the
 * picture data as they will stand in the result. CleanExif builds a new head in memory: SOI, the
 * APP0 segments, an optional orientation block and the rewritten XMP, then the old head's
 * remaining bytes with the leaving segments cut out. It then adds source ranges from the rest
 * offset on, around the Exif segments between the scans. TCleanedHead holds the plan as pieces
 * that the file writing replays and the checks measure.
 */
#include "metadata/cleaning/head_cleaning.h"

#include <algorithm>
#include <memory>

#include "metadata/cleaning/exif_block_reading.h"
#include "metadata/cleaning/head_cleaning_everything.h"
#include "metadata/cleaning/head_segments.h"
#include "metadata/cleaning/kept_orientation.h"
#include "metadata/cleaning/picture_data_ranges.h"
#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/stream_helper.h"
#include "metadata/jpeg/markers.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_writer.h"
#include "metadata/xmp/xmp_packet.h"
#include "metadata/xmp/xmp_segment.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

// What becomes of the first XMP segment.
struct TXMPOutcome {
  // The segment leaves its place: written anew (Replacement) or dropped.
  bool Leaves = false;
  // Null when the packet stays where it is, and then Leaves is false too.
  std::unique_ptr<TUserJPEGSegment> Replacement;
  // What the replacement was written from.
  std::shared_ptr<TDOMDocument> Document;
};

// The packet written anew as the picture's rewrite writes it, or left where
// it stands, byte for byte, when it cannot be read or written.
TXMPOutcome RewriteXMP(std::span<const std::uint8_t> data, std::vector<std::string>& notes) {
  TXMPPacket packet;
  TReadOnlyMemoryStream stream(data);
  try {
    packet.LoadFromStream(stream);
  } catch (const EInvalidXMPPacket&) {
    // A packet that does not parse stays byte for byte, with a note; Leaves stays false, so the
    // segment is copied in its place.
    notes.emplace_back(messages::SNoteXMPKept);
    return {};
  }
  try {
    std::unique_ptr<TUserJPEGSegment> replacement = NewXMPSegment(packet);
    return {true, std::move(replacement), packet.Document()};
  } catch (const EJPEGSegmentTooLarge&) {
    // A rewritten packet too large for one segment also stays as it was.
    notes.emplace_back(messages::SNoteXMPTooLarge);
    return {};
  }
}

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  // Both lengths are compared, so an empty orientation block matches only empty data.
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The Exif segments between the scans: they go with those of the head, and
// one that holds anything, or is damaged, is reason enough to clean.
std::vector<TJPEGHeadSegment> ExifBetweenScans(const TPictureData& picture, TStream& source, TCleanedHead& cleaned,
                                               bool& exifToRemove) {
  std::vector<TJPEGHeadSegment> exif;
  std::vector<std::uint8_t> scratch;
  for (const TJPEGHeadSegment& segment : picture.Segments) {
    if (segment.Identity.Kind != TSegmentKind::skExif) continue;
    exif.push_back(segment);
    const TExifBlockReading reading =
        ReadExifBlock(DataBetweenScans(source, segment, scratch), segment.Identity.SignatureSize);
    if (!reading.Note.empty()) cleaned.Notes.push_back(reading.Note);
    // A note means damage, which is reason enough to clean, as is any tag or thumbnail; once true,
    // the flag stays true.
    exifToRemove = exifToRemove || !reading.Note.empty() || reading.HoldsMetadata;
  }
  return exif;
}

// The default cleaning, with the orientation kept or not.
TCleanedHead CleanExif(const TJPEGHead& head, bool keepOrientation, const TPictureData& picture, TStream& source) {
  const TKeptOrientation orientation = keepOrientation ? FindKeptOrientation(head) : TKeptOrientation{};
  // Empty when no orientation is kept; otherwise the APP1 data that will carry it.
  const std::vector<std::uint8_t> orientationBlock =
      orientation.Kept() ? OrientationBlock(orientation.Orientation) : std::vector<std::uint8_t>{};
  TCleanedHead cleaned;
  std::vector<bool> leaves(head.Segments.size(), false);
  std::vector<std::size_t> app0;
  std::vector<std::size_t> exif;
  bool exifToRemove = false;
  bool xmpSeen = false;
  TXMPOutcome xmp;
  for (std::size_t i = 0; i < head.Segments.size(); ++i) {
    const TJPEGHeadSegment& segment = head.Segments[i];
    if (segment.Marker == JPEGMarker::APP0) {
      app0.push_back(i);
      // Every APP0 segment leaves its place and is written again right after SOI, in source order.
      leaves[i] = true;
    } else if (segment.Identity.Kind == TSegmentKind::skExif) {
      exif.push_back(i);
      // Every Exif segment leaves, readable or not; reading it only yields the note and decides
      // whether anything needs cleaning.
      leaves[i] = true;
      const TExifBlockReading reading = ReadExifBlock(head, segment);
      if (!reading.Note.empty()) cleaned.Notes.push_back(reading.Note);
      exifToRemove = exifToRemove || !reading.Note.empty() || reading.HoldsMetadata;
    } else if (!xmpSeen && segment.Identity.Kind == TSegmentKind::skXMP) {
      xmpSeen = true;
      xmp = RewriteXMP(head.DataOf(segment), cleaned.Notes);
      leaves[i] = xmp.Leaves;
    }
  }
  // With an orientation kept, the head stays as it is only when its single Exif segment already
  // holds exactly the block that would be written.
  const bool orientationAlreadyAlone =
      exif.size() == 1 && SameBytes(head.DataOf(head.Segments[exif[0]]), orientationBlock);
  // Without an orientation to keep, the head stays when no Exif segment needs removing; moving
  // APP0 or rewriting XMP is no reason to change by itself.
  const bool headUnchanged = orientationBlock.empty() ? !exifToRemove : orientationAlreadyAlone;
  bool exifBetweenScansToRemove = false;
  const std::vector<TJPEGHeadSegment> exifBetweenScans =
      ExifBetweenScans(picture, source, cleaned, exifBetweenScansToRemove);
  // An empty result has Changed false, so the source is copied whole; the note on an unreadable
  // orientation is given only when the file changes.
  if (headUnchanged && !exifBetweenScansToRemove) return {};
  if (orientation.Unreadable) cleaned.Notes.emplace_back(messages::SNoteOrientationNotKept);

  TMemoryStream out;
  out.WriteBuffer(JPEGStartOfImage);
  for (std::size_t i : app0) out.WriteBuffer(head.BytesOf(head.Segments[i]));
  if (!orientationBlock.empty()) StoreJPEGSegment(out, JPEGMarker::APP1, orientationBlock);
  if (xmp.Replacement) {
    // The offset is taken before the segment is stored, so it is the segment's place in the new
    // head, which is also its place in the cleaned file, as the head comes first.
    cleaned.WrittenXMP = TParsedXMPSegment{out.Position(), xmp.Document};
    StoreJPEGSegment(out, *xmp.Replacement);
  }
  // copied tracks how far the old head has been written; it starts behind the source's SOI, which
  // was written fresh above.
  std::int64_t copied = static_cast<std::int64_t>(JPEGStartOfImage.size());
  const auto copyUpTo = [&](std::int64_t end) {
    out.WriteBuffer(
        std::span(head.Bytes).subspan(static_cast<std::size_t>(copied), static_cast<std::size_t>(end - copied)));
  };
  for (std::size_t i = 0; i < head.Segments.size(); ++i) {
    if (!leaves[i]) continue;
    // Copies up to StrayBytesEnd of the leaving segment and resumes after the segment, e.g. at 140
    // for a segment at 100 of total size 40, so that stretch is left out.
    copyUpTo(StrayBytesEnd(head, head.Segments[i]));
    copied = head.Segments[i].Offset + head.Segments[i].TotalSize;
  }
  // The old head is copied up to RestOffset; the source ranges start there, so the bytes before
  // the first scan stay.
  copyUpTo(head.RestOffset);
  // Only the head's Exif segments are listed here; the moved APP0 and the rewritten XMP are not.
  for (std::size_t i : exif) {
    const TJPEGHeadSegment& segment = head.Segments[i];
    cleaned.Removed.push_back({segment.Marker, segment.Identity.Name, segment.Offset, segment.TotalSize});
  }
  cleaned.Changed = true;
  cleaned.Bytes = out.ReleaseBytes();
  // The new head is the first piece, whole, as CheckWrittenHead relies on when it reads from
  // Pieces[1].
  cleaned.Pieces = {{true, 0, static_cast<std::int64_t>(cleaned.Bytes.size())}};
  // With nullopt as the end, the ranges run to the source's end.
  AddPictureDataRanges(head.RestOffset, std::nullopt, exifBetweenScans, cleaned);
  return cleaned;
}

}  // namespace

std::string TRemovedPart::Text() const {
  // Segments give their kind alone; parts with marker 0 add their size, with "byte" for exactly
  // one: "trailer (1 byte)".
  return Marker != 0 ? Kind : Kind + " (" + std::to_string(Size) + (Size == 1 ? " byte)" : " bytes)");
}

void TCleanedHead::KeepSourceRange(std::int64_t offset, std::optional<std::int64_t> size) {
  // Joins only to a source range of known size that ends exactly at offset: a range at 100 of size
  // 50 and a new one at 150 of size 20 become one at 100 of size 70, and a new one at 150 to the
  // end makes the joined range run to the end.
  if (!Pieces.empty() && !Pieces.back().Made && Pieces.back().Size &&
      Pieces.back().Offset + *Pieces.back().Size == offset) {
    Pieces.back().Size = size ? std::optional(*Pieces.back().Size + *size) : std::nullopt;
    return;
  }
  Pieces.push_back({false, offset, size});
}

void TCleanedHead::AddMadeBytes(std::span<const std::uint8_t> bytes) {
  // The piece's offset is where the bytes begin in Bytes, taken before they are appended.
  Pieces.push_back({true, static_cast<std::int64_t>(Bytes.size()), static_cast<std::int64_t>(bytes.size())});
  Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
}

std::optional<std::int64_t> TCleanedHead::SourceEnd() const {
  // Searches from the back, past made pieces, for the last source range; nullopt both when it runs
  // to the end and when there is none.
  for (auto piece = Pieces.rbegin(); piece != Pieces.rend(); ++piece) {
    if (!piece->Made) return piece->Size ? std::optional(piece->Offset + *piece->Size) : std::nullopt;
  }
  return std::nullopt;
}

bool TCleanedHead::CutsPictureData() const {
  // More than one source range means a gap in the copied picture data.
  return std::count_if(Pieces.begin(), Pieces.end(), [](const TFilePiece& piece) { return !piece.Made; }) > 1;
}

std::vector<TPlacedPiece> TCleanedHead::PlacedPieces(std::int64_t sourceSize) const {
  // An unchanged file is placed as one source range of the whole size, matching the whole copy.
  if (!Changed) return {{false, 0, sourceSize, 0}};
  std::vector<TPlacedPiece> placed;
  std::int64_t at = 0;
  for (const TFilePiece& piece : Pieces) {
    // A range to the end takes what is left of the source, never less than 0: offset 800 in a
    // 500-byte source gives size 0.
    const std::int64_t size = std::max<std::int64_t>(0, piece.Size.value_or(sourceSize - piece.Offset));
    placed.push_back({piece.Made, piece.Offset, size, at});
    at += size;
  }
  return placed;
}

TCleanedHead CleanJPEGHead(const TJPEGHead& head, const TCleaningRules& rules, TStream& source) {
  const TPictureData picture = ReadPictureData(source, head);
  // CleanEverything needs only the source's size; CleanExif reads the Exif segments between the
  // scans from the stream.
  TCleanedHead cleaned = rules.RemoveEverything ? CleanEverything(head, rules.KeepOrientation, picture, source.Size())
                                                : CleanExif(head, rules.KeepOrientation, picture, source);
  cleaned.PictureData = PictureDataOfCleanedFile(picture, cleaned, source.Size());
  return cleaned;
}

}  // namespace vorlanth
