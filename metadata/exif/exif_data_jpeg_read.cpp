// Loading a container from the metadata segments of a JPEG stream.
#include "metadata/exif/exif_data.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_parser.h"
#include "metadata/xmp/xmp_packet.h"

namespace vorlanth {

bool TCustomExifData::ReadJPEGMetadata(TStream& stream) {
  bool foundExif = false;
  bool foundXMP = false;
  LoadWithoutReports([&] {
    Clear(true);
    // Only APP1 segments are walked; after the first Exif and the first XMP segment, later ones of
    // either kind are ignored.
    for (const auto& segment : EnumerateJPEGSegments(stream, {JPEGMarker::APP1})) {
      TMemoryStream& data = segment->Data();
      data.SetPosition(0);
      const TSegmentKind kind = IdentifySegment(segment->Marker(), data.Bytes()).Kind;
      if (!foundExif && kind == TSegmentKind::skExif) {
        foundExif = true;
        LoadFromStream(data);
        // LoadFromStream set FOffsetBase within the segment's own data stream; adding the
        // segment's data offset turns it into a position in the JPEG stream.
        FOffsetBase += segment->DataOffset();
      } else if (!foundXMP && kind == TSegmentKind::skXMP) {
        foundXMP = true;
        FXMPPacket->LoadFromStream(data);
      }
    }
  });
  return foundExif;
}

}  // namespace vorlanth
