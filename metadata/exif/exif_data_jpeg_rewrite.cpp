// Rewriting a JPEG with the container's present metadata.
#include <memory>
#include <optional>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/stream_helper.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/jpeg/segment_parser.h"
#include "metadata/jpeg/segment_writer.h"
#include "metadata/xmp/xmp_packet.h"
#include "metadata/xmp/xmp_segment.h"
#include "platform/scope_guard.h"

namespace vorlanth {

void TExifData::RefreshPixelDimensions(TStream& source) {
  const TExifSection& exif = Sections(TExifIfdKind::ikExif);
  if (exif.Find(tagids::ExifImageWidth) == nullptr && exif.Find(tagids::ExifImageHeight) == nullptr) return;
  const std::int64_t start = source.Position();
  TScopeGuard restore([&source, start] { source.SetPosition(start); });
  for (const auto& frame : EnumerateJPEGSegments(source, FrameHeaderMarkers)) {
    const auto header = frame->Data().Bytes();
    if (header.size() < 6) continue;
    SetExifImageWidth(SOFWidth(header));
    SetExifImageHeight(SOFHeight(header));
    break;
  }
}

void TExifData::RewriteJPEG(TStream& source, TStream& dest) {
  if (!HasJPEGHeader(source, false)) throw EInvalidJPEGHeader();
  const std::int64_t start = source.Position();
  RefreshPixelDimensions(source);

  std::vector<std::shared_ptr<IFoundJPEGSegment>> replaced;  // in file order
  std::vector<std::shared_ptr<IFoundJPEGSegment>> app0;
  bool exifFound = false;
  bool xmpFound = false;
  for (const auto& segment : EnumerateJPEGSegments(source, {JPEGMarker::APP0, JPEGMarker::APP1})) {
    TMemoryStream& data = segment->Data();
    if (segment->Marker() == JPEGMarker::APP0) {
      app0.push_back(segment);
    } else if (!exifFound && HasExifHeader(data, false)) {
      exifFound = true;
    } else if (!xmpFound && HasXMPHeader(data, false)) {
      xmpFound = true;
    } else {
      continue;  // another APP1 stays where it stands
    }
    replaced.push_back(segment);
  }

  std::unique_ptr<TUserJPEGSegment> exifSegment;
  if (!IsEmpty()) exifSegment = NewFittingSegment(JPEGMarker::APP1, *this);
  const std::unique_ptr<TUserJPEGSegment> xmpSegment = NewXMPSegment(XMPPacket());

  dest.WriteBuffer(JPEGStartOfImage.data(), JPEGStartOfImage.size());
  for (const auto& segment : app0) StoreJPEGSegment(dest, *segment);
  if (exifSegment) StoreJPEGSegment(dest, *exifSegment);
  if (xmpSegment) StoreJPEGSegment(dest, *xmpSegment);

  source.SetPosition(start + 2);
  for (const auto& segment : replaced) {
    const std::int64_t gap = segment->Offset() - source.Position();
    if (gap > 0) dest.CopyFrom(source, gap);
    source.Seek(segment->TotalSize(), TSeekOrigin::soCurrent);
  }
  dest.CopyFrom(source, source.Remaining());
  dest.SetSize(dest.Position());
}

}  // namespace vorlanth
