/*
 * Checks a cleaned JPEG head, walked from the written file, against the source head and the
 * cleaning rules, and throws EJPEGStructureError through Refuse at the first failure.
 * CheckCleanedHead runs three checks in a fixed order: first the Exif segments, then, only with
 * RemoveEverything, that nothing but what the picture needs is left with nothing between segments,
 * and last that the frame header is the source's. Each check reads only the two heads; the
 * orientation to keep is looked up in the source again instead of being taken from the cleaning.
 */
#include "metadata/cleaning/cleaned_head_check.h"

#include <algorithm>

#include "metadata/cleaning/head_cleaning_everything.h"
#include "metadata/cleaning/kept_orientation.h"
#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"

namespace vorlanth {

namespace {

[[noreturn]] void Refuse(std::string_view reason) {
  throw EJPEGStructureError(WithText(messages::SCleanedFileFailedCheck, reason));
}

// No Exif segment, or only the one that keeps the source's orientation.
void CheckExif(const TJPEGHead& output, const TJPEGHead& source, bool keepOrientation) {
  const TKeptOrientation kept = keepOrientation ? FindKeptOrientation(source) : TKeptOrientation{};
  bool orientationSeen = false;
  for (const TJPEGHeadSegment& segment : output.Segments) {
    if (segment.Identity.Kind != TSegmentKind::skExif) continue;
    // At most one Exif segment may stand, and only when an orientation is kept: a second one, or
    // any one without a kept orientation, is refused.
    if (!kept.Kept() || orientationSeen) Refuse(messages::SCheckExifLeft);
    // The one allowed segment must hold the kept orientation and nothing else.
    if (!HoldsOnlyOrientation(output.DataOf(segment), kept.Orientation)) Refuse(messages::SCheckOrientationBlock);
    orientationSeen = true;
  }
  // A kept orientation that the output lacks is refused as well, so with an orientation kept the
  // Exif segment is required, not merely allowed.
  if (kept.Kept() && !orientationSeen) Refuse(messages::SCheckOrientationLost);
}

bool HasJFIFThumbnail(std::span<const std::uint8_t> data) {
  // Data longer than the thumbnail-less size holds thumbnail bytes; data of exactly that size
  // still counts as having a thumbnail when either of its two size bytes is not 0; shorter data
  // counts as none.
  return data.size() > JFIFDataWithoutThumbnail ||
         (data.size() == JFIFDataWithoutThumbnail &&
          (data[JFIFThumbnailSizeAt] != 0 || data[JFIFThumbnailSizeAt + 1] != 0));
}

// Nothing but what the picture needs, and nothing between the segments.
void CheckEverythingRemoved(const TJPEGHead& output) {
  for (const TJPEGHeadSegment& segment : output.Segments) {
    // StrayStart differs from Offset when bytes stand before the segment's marker; any such byte
    // fails the check.
    if (segment.StrayStart != segment.Offset) Refuse(messages::SCheckStrayBytesLeft);
    const TSegmentIdentity& identity = segment.Identity;
    if (identity.Kind == TSegmentKind::skExif) continue;  // checked apart
    if (!PictureNeeds(segment.Marker, identity.Kind)) Refuse(WithText(messages::SCheckSegmentLeft, identity.Name));
    if (identity.Kind == TSegmentKind::skJFIF && HasJFIFThumbnail(output.DataOf(segment))) {
      Refuse(messages::SCheckJFIFThumbnailLeft);
    }
  }
  // Bytes between the end of the last segment and the scan fail too.
  if (output.ScanOffset != output.RestOffset) Refuse(messages::SCheckStrayBytesLeft);
}

void CheckFrameHeader(const TJPEGHead& output, const TJPEGHead& source) {
  // A head without a frame header, on either side, fails as a lost frame header.
  if (!output.FrameHeader || !source.FrameHeader) Refuse(messages::SCheckFrameHeaderLost);
  const TJPEGHeadSegment& kept = output.Segments[*output.FrameHeader];
  const TJPEGHeadSegment& original = source.Segments[*source.FrameHeader];
  const auto keptBytes = output.BytesOf(kept);
  const auto originalBytes = source.BytesOf(original);
  // The two-range std::equal also fails when the lengths differ, so the kept frame header must
  // match the source's in marker, length and every byte.
  if (kept.Marker != original.Marker ||
      !std::equal(keptBytes.begin(), keptBytes.end(), originalBytes.begin(), originalBytes.end())) {
    Refuse(messages::SCheckFrameHeaderLost);
  }
}

}  // namespace

void CheckCleanedHead(const TJPEGHead& output, const TJPEGHead& source, const TCleaningRules& rules) {
  CheckExif(output, source, rules.KeepOrientation);
  if (rules.RemoveEverything) CheckEverythingRemoved(output);
  CheckFrameHeader(output, source);
}

}  // namespace vorlanth
