#pragma once

#include <cstdint>
#include <memory>

#include "metadata/jpeg/segment.h"
#include "platform/xml_dom.h"

namespace vorlanth {

class TXMPPacket;

// The APP1 segment that carries the packet in a JPEG file, written anew from
// the packet: the XMP header, then the document (HasSegmentHeader is set and
// stays so). None when the packet has nothing to write: no schema and no
// document. A packet read from a file is written even when all its
// properties are attributes (it then has no schema), so rewriting a file
// never drops it. EJPEGSegmentTooLarge when it does not fit one segment.
std::unique_ptr<TUserJPEGSegment> NewXMPSegment(TXMPPacket& packet);

// An XMP segment of a JPEG file whose packet is at hand already parsed:
// where the segment's 0xFF stands in the file, and the document its packet
// holds (as a packet written from it holds it). Whoever reads the file may
// take the document instead of parsing the packet again.
struct TParsedXMPSegment {
  std::int64_t Offset = 0;
  std::shared_ptr<TDOMDocument> Document;
};

}  // namespace vorlanth
