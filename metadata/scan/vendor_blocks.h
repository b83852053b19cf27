#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "metadata/scan/finding_sink.h"

namespace vorlanth {

// The vendor blocks of one head (the APPn segments of no standard kind),
// each read by the decoder of its maker's format where the scan has one.
// A FLIR record spans several APP1 segments: its pieces are gathered here
// and read once the head has been walked, its findings going into the
// segment of the first piece.
class TVendorBlocks {
 public:
  // data: the segment's data after its length field.
  void Add(std::span<const std::uint8_t> data, const TFindingSink& sink);
  void Finish() const;

 private:
  std::vector<std::uint8_t> FFLIRData;
  std::optional<TFindingSink> FFLIRSink;
  int FFLIRNextPiece = 0;
  bool FFLIRPiecesOutOfOrder = false;
};

}  // namespace vorlanth
