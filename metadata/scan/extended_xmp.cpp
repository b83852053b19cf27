/*
 * Gathers the pieces of extended XMP packets by the GUID in each segment's header, then rebuilds
 * and scans each packet once all pieces are in. Add is called for each segment, and Finish is
 * called once after the last one. Finish rebuilds only packets whose pieces reach from offset 0 to
 * the full length without gaps, and passes them to ScanXMPPacket. A piece that is cut short,
 * disagrees on the length, or runs past the end becomes a finding, and so does a packet that is
 * left incomplete.
 */
#include "metadata/scan/extended_xmp.h"

#include <algorithm>

#include "metadata/scan/segment_scanners.h"

namespace vorlanth {

namespace {

constexpr std::size_t kSignatureSize = 35;  // "http://ns.adobe.com/xmp/extension/\0"
constexpr std::size_t kGUIDSize = 32;
// The header is 75 bytes: the signature, the GUID, then the big-endian full length and offset.
constexpr std::size_t kHeaderSize = kSignatureSize + kGUIDSize + 4 + 4;

std::uint32_t BigEndianLong(std::span<const std::uint8_t> bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}

}  // namespace

void TExtendedXMPAssembler::Add(std::span<const std::uint8_t> data, const TFindingSink& sink) {
  if (data.size() < kHeaderSize) {
    sink.Add(TLeakClass::lcText, "damaged extended XMP piece", "header cut off");
    return;
  }
  const std::string guid(data.begin() + kSignatureSize, data.begin() + kSignatureSize + kGUIDSize);
  const std::uint32_t fullLength = BigEndianLong(data.subspan(kSignatureSize + kGUIDSize));
  const std::uint32_t offset = BigEndianLong(data.subspan(kSignatureSize + kGUIDSize + 4));
  const auto piece = data.subspan(kHeaderSize);
  // The first piece of a GUID creates its packet with that piece's full length. Later pieces must
  // match that length.
  auto packet = std::find_if(FPackets.begin(), FPackets.end(), [&](const TPacket& p) { return p.GUID == guid; });
  if (packet == FPackets.end()) packet = FPackets.insert(FPackets.end(), TPacket{guid, fullLength, {}});
  // The sum is taken in 64 bits so it cannot wrap. For example, with a full length of 1000, offset
  // 900 and a 150-byte piece give 1050, which is rejected. A rejected first piece still leaves an
  // empty packet, which Finish reports as incomplete.
  if (packet->FullLength != fullLength || std::uint64_t{offset} + piece.size() > fullLength) {
    sink.Add(TLeakClass::lcText, "damaged extended XMP piece", "outside its packet " + guid);
    return;
  }
  packet->Pieces.push_back({offset, std::vector<std::uint8_t>(piece.begin(), piece.end())});
}

std::uint64_t TExtendedXMPAssembler::CoveredFromStart(const TPacket& packet) {
  std::vector<const TPiece*> pieces;
  for (const TPiece& piece : packet.Pieces) pieces.push_back(&piece);
  std::sort(pieces.begin(), pieces.end(), [](const TPiece* a, const TPiece* b) { return a->Offset < b->Offset; });
  std::uint64_t covered = 0;
  for (const TPiece* piece : pieces) {
    // A gap means the packet is incomplete. For pieces [0,100) and [150,200), covered is 100 when
    // offset 150 comes, so the result is 0. Overlaps are accepted because max keeps the furthest
    // end.
    if (piece->Offset > covered) return 0;
    covered = std::max<std::uint64_t>(covered, piece->Offset + piece->Bytes.size());
  }
  return covered;
}

void TExtendedXMPAssembler::Finish(const TFindingSink& sink) const {
  for (const TPacket& packet : FPackets) {
    if (packet.FullLength == 0 || CoveredFromStart(packet) != packet.FullLength) {
      sink.Add(TLeakClass::lcText, "incomplete extended XMP", ByteCountText(packet.FullLength) + ", " + packet.GUID);
      continue;
    }
    // The pieces cover the whole length, so the buffer is no larger than
    // the bytes the file held for them.
    std::vector<std::uint8_t> bytes(packet.FullLength);
    // Where pieces overlap, the one added later overwrites the earlier bytes.
    for (const TPiece& piece : packet.Pieces)
      std::copy(piece.Bytes.begin(), piece.Bytes.end(), bytes.begin() + piece.Offset);
    ScanXMPPacket(bytes, sink);
  }
}

}  // namespace vorlanth
