/*
 * Builds the RemoveEverything plan. The new head is SOI, the JFIF segment cut to no thumbnail, an
 * optional orientation block and then every other segment the picture needs. It is followed by
 * source ranges from the first SOS to just past the EOI, leaving out the segments between the
 * scans that the picture does not need. Each dropped segment, stretch of stray bytes, JFIF
 * thumbnail and trailer is recorded in Removed with its source offset and size. PictureNeeds is
 * shared with the cleaned head check, so the plan and its check agree on what may stay.
 */
#include "metadata/cleaning/head_cleaning_everything.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "metadata/cleaning/kept_orientation.h"
#include "metadata/cleaning/picture_data_ranges.h"
#include "metadata/core/messages.h"
#include "metadata/core/stream_helper.h"
#include "metadata/jpeg/markers.h"
#include "metadata/jpeg/segment_writer.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

// The marker reserved for extensions among the frame headers, and the
// tables' and restart intervals' DQT, DNL, DRI, DHP, EXP.
constexpr std::uint8_t kJPG = 0xC8, kDQT = 0xDB, kEXP = 0xDF;
constexpr std::int64_t kSegmentHeaderSize = 4;  // 0xFF, marker, length
const char* const kBetweenSegments = "bytes between segments";

// The JFIF segment with a thumbnail of 0 x 0 pixels and nothing after it.
void WriteJFIFWithoutThumbnail(TStream& out, const TJPEGHead& head, const TJPEGHeadSegment& segment,
                               std::vector<TRemovedPart>& removed) {
  const auto data = head.DataOf(segment);
  // A JFIF segment too short to hold the thumbnail size bytes is copied unchanged.
  if (data.size() < JFIFDataWithoutThumbnail) {
    out.WriteBuffer(head.BytesOf(segment));
    return;
  }
  std::vector<std::uint8_t> kept(data.begin(), data.begin() + JFIFDataWithoutThumbnail);
  // Both thumbnail size bytes are set to 0, and the segment is stored anew with its shorter
  // length.
  kept[JFIFThumbnailSizeAt] = kept[JFIFThumbnailSizeAt + 1] = 0;
  StoreJPEGSegment(out, JPEGMarker::APP0, kept);
  if (data.size() > JFIFDataWithoutThumbnail) {
    // The thumbnail starts after the 4-byte segment header and the fixed JFIF fields, at its
    // offset in the source.
    removed.push_back({0, "JFIF thumbnail",
                       segment.Offset + kSegmentHeaderSize + static_cast<std::int64_t>(JFIFDataWithoutThumbnail),
                       static_cast<std::int64_t>(data.size() - JFIFDataWithoutThumbnail)});
  }
}

void ReportBetweenSegments(std::int64_t begin, std::int64_t end, std::vector<TRemovedPart>& removed) {
  // Empty or reversed stretches record nothing.
  if (begin < end) removed.push_back({0, kBetweenSegments, begin, end - begin});
}

// Whether a segment between the scans stays: the tables and scan headers
// that the next scans are decoded by.
bool StaysBetweenScans(const TJPEGHeadSegment& segment) {
  const TSegmentKind kind = segment.Identity.Kind;
  // Between the scans a structure segment stays whatever its marker, unlike in the head, where
  // PictureNeeds also checks the marker.
  return kind == TSegmentKind::skStructure || kind == TSegmentKind::skICCProfile || kind == TSegmentKind::skAdobe;
}

}  // namespace

bool PictureNeeds(std::uint8_t marker, TSegmentKind kind) {
  switch (kind) {
    case TSegmentKind::skStructure:
      // Frame headers SOF0 to SOF15 except the reserved JPG marker, and the markers from DQT to
      // EXP; any other structure marker is not needed.
      return (marker >= JPEGMarker::SOF0 && marker <= JPEGMarker::SOF15 && marker != kJPG) ||
             (marker >= kDQT && marker <= kEXP);
    case TSegmentKind::skJFIF:
    case TSegmentKind::skICCProfile:
    case TSegmentKind::skAdobe:
      return true;
    default:
      return false;
  }
}

TCleanedHead CleanEverything(const TJPEGHead& head, bool keepOrientation, const TPictureData& picture,
                             std::int64_t sourceSize) {
  TCleanedHead cleaned;
  const TKeptOrientation orientation = keepOrientation ? FindKeptOrientation(head) : TKeptOrientation{};
  if (orientation.Unreadable) cleaned.Notes.emplace_back(messages::SNoteOrientationNotKept);

  TMemoryStream jfif, others;
  for (const TJPEGHeadSegment& segment : head.Segments) {
    // Bytes in front of each segment are reported before the segment itself, which keeps Removed
    // in source order.
    ReportBetweenSegments(segment.StrayStart, segment.Offset, cleaned.Removed);
    const TSegmentIdentity& identity = segment.Identity;
    if (identity.Kind == TSegmentKind::skJFIF) {
      // JFIF segments are gathered apart so that they come right after SOI, before the orientation
      // block.
      WriteJFIFWithoutThumbnail(jfif, head, segment, cleaned.Removed);
    } else if (PictureNeeds(segment.Marker, identity.Kind)) {
      others.WriteBuffer(head.BytesOf(segment));
    } else {
      cleaned.Removed.push_back({segment.Marker, identity.Name, segment.Offset, segment.TotalSize});
    }
  }
  // Bytes between the head's last segment and the SOS go too, as the source ranges begin at the
  // SOS.
  ReportBetweenSegments(head.RestOffset, head.ScanOffset, cleaned.Removed);

  TMemoryStream out;
  out.WriteBuffer(JPEGStartOfImage);
  out.WriteBuffer(jfif.Bytes());
  if (orientation.Kept()) StoreJPEGSegment(out, JPEGMarker::APP1, OrientationBlock(orientation.Orientation));
  out.WriteBuffer(others.Bytes());

  cleaned.Bytes = out.ReleaseBytes();
  cleaned.Pieces.push_back({true, 0, static_cast<std::int64_t>(cleaned.Bytes.size())});

  // Without an EOI the picture data run to the end of the file.
  const std::int64_t pictureEnd = picture.EndOfImage ? *picture.EndOfImage + 2 : sourceSize;
  if (!picture.EndOfImage) cleaned.Notes.emplace_back(messages::SNoteNoPictureEnd);
  std::vector<TJPEGHeadSegment> leaving;
  std::copy_if(picture.Segments.begin(), picture.Segments.end(), std::back_inserter(leaving),
               [](const TJPEGHeadSegment& segment) { return !StaysBetweenScans(segment); });
  // With no EOI the end is nullopt, so the last range runs to the source's end.
  AddPictureDataRanges(head.ScanOffset, picture.EndOfImage ? std::optional(pictureEnd) : std::nullopt, leaving,
                       cleaned);
  // Anything after the EOI is recorded as the trailer.
  if (pictureEnd < sourceSize) cleaned.Removed.push_back({0, "trailer", pictureEnd, sourceSize - pictureEnd});
  // Changed only when the result would differ from the source: a different head, bytes before the
  // SOS, a trailer, or a segment cut from between the scans.
  cleaned.Changed = cleaned.Bytes != head.Bytes || head.ScanOffset != head.RestOffset || pictureEnd != sourceSize ||
                    cleaned.CutsPictureData();
  if (cleaned.Changed) return cleaned;
  // Of an unchanged plan only the notes are carried over, so the file is copied whole.
  TCleanedHead unchanged;
  unchanged.Notes = std::move(cleaned.Notes);
  return unchanged;
}

}  // namespace vorlanth
