// Rewriting a JPEG with the container's present metadata.
#include <memory>
#include <optional>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/stream_helper.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_parser.h"
#include "metadata/jpeg/segment_writer.h"
#include "metadata/xmp/xmp_packet.h"
#include "metadata/xmp/xmp_segment.h"
#include "platform/scope_guard.h"

namespace vorlanth {

void TExifData::RefreshPixelDimensions(TStream& source) {
  const TExifSection& exif = Sections(TExifIfdKind::ikExif);
  // Nothing to refresh unless the Exif directory already has a width or height tag, because the
  // setters would otherwise create the tags.
  if (exif.Find(tagids::ExifImageWidth) == nullptr && exif.Find(tagids::ExifImageHeight) == nullptr) return;
  const std::int64_t start = source.Position();
  // The source position is restored even when parsing throws, so RewriteJPEG can parse again from
  // start.
  TScopeGuard restore([&source, start] { source.SetPosition(start); });
  for (const auto& frame : EnumerateJPEGSegments(source, FrameHeaderMarkers)) {
    const auto header = frame->Data().Bytes();
    // A frame header shorter than 6 bytes cannot hold both dimensions and is skipped; the first
    // one long enough is used and the walk stops.
    if (header.size() < 6) continue;
    SetExifImageWidth(SOFWidth(header));
    SetExifImageHeight(SOFHeight(header));
    break;
  }
}

void TExifData::RewriteJPEG(TStream& source, TStream& dest) {
  if (!HasJPEGHeader(source, false)) throw EInvalidJPEGHeader();
  const std::int64_t start = source.Position();
  // Done before the segments are built, so the new Exif segment carries the image's actual size.
  RefreshPixelDimensions(source);

  struct TReplacedSegment {
    std::shared_ptr<IFoundJPEGSegment> Segment;
    std::int64_t FillStart;
  };
  std::vector<TReplacedSegment> replaced;  // in file order
  std::vector<std::shared_ptr<IFoundJPEGSegment>> app0;
  bool exifFound = false;
  bool xmpFound = false;
  // APP0 segments are recorded twice: to be written right after SOI and, through replaced, to be
  // skipped at their old place.
  TJPEGHeaderParser parser(source, {JPEGMarker::APP0, JPEGMarker::APP1});
  while (parser.MoveNext()) {
    const auto segment = parser.Current();
    const TSegmentKind kind = IdentifySegment(segment->Marker(), segment->Data().Bytes()).Kind;
    if (segment->Marker() == JPEGMarker::APP0) {
      app0.push_back(segment);
    } else if (!exifFound && kind == TSegmentKind::skExif) {
      exifFound = true;
    } else if (!xmpFound && kind == TSegmentKind::skXMP) {
      xmpFound = true;
    } else {
      continue;  // another APP1 stays where it stands
    }
    // Reached only for APP0 segments and the first Exif and XMP ones; FillStart marks where the
    // segment's fill bytes begin, so the copy below stops before them.
    replaced.push_back({segment, parser.CurrentStrayStart()});
  }

  std::unique_ptr<TUserJPEGSegment> exifSegment;
  // Both new segments are built before anything is written, so a block or packet too large for one
  // segment throws with dest untouched.
  if (!IsEmpty()) exifSegment = NewFittingSegment(JPEGMarker::APP1, *this);
  const std::unique_ptr<TUserJPEGSegment> xmpSegment = NewXMPSegment(XMPPacket());

  dest.WriteBuffer(JPEGStartOfImage.data(), JPEGStartOfImage.size());
  for (const auto& segment : app0) StoreJPEGSegment(dest, *segment);
  if (exifSegment) StoreJPEGSegment(dest, *exifSegment);
  if (xmpSegment) StoreJPEGSegment(dest, *xmpSegment);

  // Copying resumes past the source's SOI, since a new SOI was already written.
  source.SetPosition(start + 2);
  // A segment that moves or goes takes its fill bytes along: left behind in
  // front of the bytes that follow it, they could turn those into a marker.
  for (const TReplacedSegment& replacedSegment : replaced) {
    const std::int64_t gap = replacedSegment.FillStart - source.Position();
    // The bytes from the end of the previous replaced segment up to this segment's fill go over
    // unchanged; the segment itself is then skipped.
    if (gap > 0) dest.CopyFrom(source, gap);
    source.SetPosition(replacedSegment.Segment->Offset() + replacedSegment.Segment->TotalSize());
  }
  dest.CopyFrom(source, source.Remaining());
  // Cuts dest to what was just written, dropping any longer content it held before.
  dest.SetSize(dest.Position());
}

}  // namespace vorlanth
