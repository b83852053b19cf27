#include "metadata/core/stream_helper.h"
#include "metadata/xmp/xmp_packet.h"

namespace vorlanth {

void TXMPPacket::SaveToStream(TStream& stream) {
  EnsureDocument();
  if (FHasSegmentHeader) stream.WriteBuffer(XMPHeader);
  FDocument->SaveToStream(stream);
  // Readers of the segment expect the packet to end in padding.
  constexpr std::uint8_t kSpace = 0x20;
  stream.WriteBuffer(&kSpace, 1);
}

}  // namespace vorlanth
