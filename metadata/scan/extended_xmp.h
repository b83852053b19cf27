#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "metadata/scan/finding_sink.h"

namespace vorlanth {

// An XMP packet too large for one segment goes into APP1 segments of the XMP
// extension namespace: each holds the packet's GUID, its full length, the
// offset of its piece, and the piece. The pieces are gathered here and the
// packet is put together and scanned once the file's head has been read.
class TExtendedXMPAssembler {
 public:
  // data: the segment's data, signature included. A piece that does not fit
  // its packet is a finding.
  void Add(std::span<const std::uint8_t> data, const TFindingSink& sink);
  // Scans each packet whose pieces cover it; reports the others as incomplete.
  void Finish(const TFindingSink& sink) const;

 private:
  struct TPiece {
    std::uint32_t Offset;
    std::vector<std::uint8_t> Bytes;
  };
  struct TPacket {
    std::string GUID;
    std::uint32_t FullLength;
    std::vector<TPiece> Pieces;
  };

  // Bytes of the packet that the pieces cover; 0 unless they cover it from
  // its start without gaps.
  static std::uint64_t CoveredFromStart(const TPacket& packet);

  std::vector<TPacket> FPackets;
};

}  // namespace vorlanth
