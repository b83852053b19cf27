#include "metadata/image/head_cleaning.h"

#include <algorithm>
#include <memory>

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/stream_helper.h"
#include "metadata/image/exif_block_reading.h"
#include "metadata/jpeg/markers.h"
#include "metadata/jpeg/segment_writer.h"
#include "metadata/xmp/xmp_packet.h"
#include "metadata/xmp/xmp_segment.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

bool HasHeader(std::span<const std::uint8_t> data, bool (*recogniser)(TStream&, bool)) {
  TReadOnlyMemoryStream stream(data);
  return recogniser(stream, false);
}

bool IsExifSegment(const TJPEGHead& head, const TJPEGHeadSegment& segment) {
  return segment.Marker == JPEGMarker::APP1 && HasHeader(head.DataOf(segment), HasExifHeader);
}

bool IsXMPSegment(const TJPEGHead& head, const TJPEGHeadSegment& segment) {
  return segment.Marker == JPEGMarker::APP1 && HasHeader(head.DataOf(segment), HasXMPHeader);
}

// What becomes of the first XMP segment.
struct TXMPOutcome {
  // The segment leaves its place: written anew (Replacement) or dropped.
  bool Leaves = false;
  std::unique_ptr<TUserJPEGSegment> Replacement;
};

// The packet written anew as the picture's rewrite writes it, or left where
// it stands, byte for byte, when it cannot be read or written.
TXMPOutcome RewriteXMP(std::span<const std::uint8_t> data, std::vector<std::string>& notes) {
  TXMPPacket packet;
  TReadOnlyMemoryStream stream(data);
  try {
    packet.LoadFromStream(stream);
  } catch (const EInvalidXMPPacket&) {
    notes.emplace_back(messages::SNoteXMPKept);
    return {};
  }
  try {
    return {true, NewXMPSegment(packet)};
  } catch (const EJPEGSegmentTooLarge&) {
    notes.emplace_back(messages::SNoteXMPTooLarge);
    return {};
  }
}

// Stray bytes before a segment that leaves stay where they stood, and a
// decoder skips them as it did: they end in a byte other than 0xFF. The fill
// bytes between them and the segment go with it, since in front of whatever
// follows instead they could form a marker that was not there.
std::int64_t StrayBytesEnd(const TJPEGHead& head, const TJPEGHeadSegment& segment) {
  std::int64_t end = segment.Offset;
  while (end > segment.StrayStart && head.Bytes[static_cast<std::size_t>(end - 1)] == 0xFF) --end;
  return end;
}

}  // namespace

TCleanedHead CleanJPEGHead(const TJPEGHead& head, const TCleaningRules&) {
  TCleanedHead cleaned;
  std::vector<bool> leaves(head.Segments.size(), false);
  std::vector<std::size_t> app0;
  bool exifToRemove = false;
  bool xmpSeen = false;
  TXMPOutcome xmp;
  for (std::size_t i = 0; i < head.Segments.size(); ++i) {
    const TJPEGHeadSegment& segment = head.Segments[i];
    if (segment.Marker == JPEGMarker::APP0) {
      app0.push_back(i);
      leaves[i] = true;
    } else if (IsExifSegment(head, segment)) {
      leaves[i] = true;
      const TExifBlockReading reading = ReadExifBlock(head.DataOf(segment));
      if (!reading.Damage.empty()) cleaned.Notes.push_back(WithText(messages::SNoteExifRemoved, reading.Damage));
      exifToRemove = exifToRemove || !reading.Damage.empty() || reading.HoldsMetadata;
    } else if (!xmpSeen && IsXMPSegment(head, segment)) {
      xmpSeen = true;
      xmp = RewriteXMP(head.DataOf(segment), cleaned.Notes);
      leaves[i] = xmp.Leaves;
    }
  }
  if (!exifToRemove) return {false, {}, {}};

  TMemoryStream out;
  out.WriteBuffer(JPEGStartOfImage);
  for (std::size_t i : app0) out.WriteBuffer(head.BytesOf(head.Segments[i]));
  if (xmp.Replacement) StoreJPEGSegment(out, *xmp.Replacement);
  std::int64_t copied = static_cast<std::int64_t>(JPEGStartOfImage.size());
  const auto copyUpTo = [&](std::int64_t end) {
    out.WriteBuffer(
        std::span(head.Bytes).subspan(static_cast<std::size_t>(copied), static_cast<std::size_t>(end - copied)));
  };
  for (std::size_t i = 0; i < head.Segments.size(); ++i) {
    if (!leaves[i]) continue;
    copyUpTo(StrayBytesEnd(head, head.Segments[i]));
    copied = head.Segments[i].Offset + head.Segments[i].TotalSize;
  }
  copyUpTo(head.RestOffset);
  cleaned.Changed = true;
  cleaned.Bytes = out.ReleaseBytes();
  return cleaned;
}

void CheckCleanedHead(const TJPEGHead& output, const TJPEGHead& source) {
  const auto refuse = [](const char* reason) {
    throw EJPEGStructureError(WithText(messages::SCleanedFileFailedCheck, reason));
  };
  for (const TJPEGHeadSegment& segment : output.Segments) {
    if (IsExifSegment(output, segment)) refuse(messages::SCheckExifLeft);
  }
  if (!output.FrameHeader || !source.FrameHeader) refuse(messages::SCheckFrameHeaderLost);
  const TJPEGHeadSegment& kept = output.Segments[*output.FrameHeader];
  const TJPEGHeadSegment& original = source.Segments[*source.FrameHeader];
  const auto keptBytes = output.BytesOf(kept);
  const auto originalBytes = source.BytesOf(original);
  if (kept.Marker != original.Marker ||
      !std::equal(keptBytes.begin(), keptBytes.end(), originalBytes.begin(), originalBytes.end())) {
    refuse(messages::SCheckFrameHeaderLost);
  }
}

}  // namespace vorlanth
