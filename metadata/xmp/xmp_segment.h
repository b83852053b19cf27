#pragma once

#include <memory>

#include "metadata/jpeg/segment.h"

namespace vorlanth {

class TXMPPacket;

// The APP1 segment that carries the packet in a JPEG file, written anew from
// the packet: the XMP header, then the document (HasSegmentHeader is set and
// stays so). None when the packet has nothing to write: no schema and no
// document. A packet read from a file is written even when all its
// properties are attributes (it then has no schema), so rewriting a file
// never drops it. EJPEGSegmentTooLarge when it does not fit one segment.
std::unique_ptr<TUserJPEGSegment> NewXMPSegment(TXMPPacket& packet);

}  // namespace vorlanth
