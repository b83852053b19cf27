// Loading a container from the metadata segments of a JPEG stream.
#include "metadata/core/stream_helper.h"
#include "metadata/exif/exif_data.h"
#include "metadata/jpeg/segment_parser.h"
#include "metadata/xmp/xmp_packet.h"

namespace vorlanth {

bool TCustomExifData::ReadJPEGMetadata(TStream& stream) {
  bool foundExif = false;
  bool foundXMP = false;
  LoadWithoutReports([&] {
    Clear(true);
    for (const auto& segment : EnumerateJPEGSegments(stream, {JPEGMarker::APP1})) {
      TMemoryStream& data = segment->Data();
      data.SetPosition(0);
      if (!foundExif && HasExifHeader(data, false)) {
        foundExif = true;
        LoadFromStream(data);
        FOffsetBase += segment->DataOffset();
      } else if (!foundXMP && HasXMPHeader(data, false)) {
        foundXMP = true;
        FXMPPacket->LoadFromStream(data);
      }
    }
  });
  return foundExif;
}

}  // namespace vorlanth
