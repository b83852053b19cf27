/*
 * Builds a JPEG APP1 segment from a packet after telling the packet to write its XMP header.
 * Returns null when there is nothing to write.
 */
#include "metadata/xmp/xmp_segment.h"

#include "metadata/jpeg/markers.h"
#include "metadata/jpeg/segment_writer.h"
#include "metadata/xmp/xmp_packet.h"

namespace vorlanth {

std::unique_ptr<TUserJPEGSegment> NewXMPSegment(TXMPPacket& packet) {
  if (packet.IsEmpty() && !packet.HasDocument()) return nullptr;
  packet.SetHasSegmentHeader(true);
  return NewFittingSegment(JPEGMarker::APP1, packet);
}

}  // namespace vorlanth
