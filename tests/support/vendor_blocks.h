#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/support/metadata_segments.h"

// The vendor blocks the leak scan decodes, as their makers write them:
// FLIR's FFF records in APP1 pieces, GoPro's GPMF in APP6, Canon's CIFF heap
// in APP0; FlashPix property sets in APP2 and IPTC in trailers.
namespace vorlanth::test {

// size bytes of value in the byte order given.
inline Bytes Number(std::uint64_t value, std::size_t size, bool bigEndian) {
  Bytes bytes(size);
  for (std::size_t k = 0; k < size; ++k)
    bytes[bigEndian ? size - 1 - k : k] = static_cast<std::uint8_t>(value >> (8 * k));
  return bytes;
}

// bytes written over a copy of block at the offset.
inline Bytes With(Bytes block, std::size_t at, const Bytes& bytes) {
  for (std::size_t k = 0; k < bytes.size(); ++k) block.at(at + k) = bytes[k];
  return block;
}

struct TFLIRRecord {
  std::uint16_t Type;
  Bytes Data;
};

// The camera information record: model, serial number, seconds since 1970.
inline Bytes FLIRCameraInfo(bool bigEndian, std::string_view model, std::string_view serial, std::uint32_t seconds) {
  Bytes record(0x400, 0);
  record = With(record, 0, Number(2, 2, bigEndian));
  record = With(record, 0xD4, BytesOf(model));
  record = With(record, 0x104, BytesOf(serial));
  return With(record, 0x384, Number(seconds, 4, bigEndian));
}

// The GPS record, valid, little-endian.
inline Bytes FLIRGPSInfo(double latitude, char latitudeRef, double longitude, char longitudeRef) {
  Bytes record(0x68, 0);
  record = With(record, 0, Number(1, 4, false));
  record = With(record, 0x08, MakeBytes({latitudeRef}));
  record = With(record, 0x0A, MakeBytes({longitudeRef}));
  record = With(record, 0x10, Number(std::bit_cast<std::uint64_t>(latitude), 8, false));
  return With(record, 0x18, Number(std::bit_cast<std::uint64_t>(longitude), 8, false));
}

// The FFF data: a big-endian header, the record directory after it, then
// the records in order.
inline Bytes FFFData(const std::vector<TFLIRRecord>& records) {
  constexpr std::size_t kHeaderSize = 0x40, kEntrySize = 0x20;
  Bytes header(kHeaderSize, 0);
  header = With(header, 0, BytesOf(std::string_view("FFF\0Test", 8)));
  header = With(
      header, 0x14,
      Concat({BigEndian32(100), BigEndian32(kHeaderSize), BigEndian32(static_cast<std::uint32_t>(records.size()))}));
  Bytes directory, data;
  std::size_t at = kHeaderSize + kEntrySize * records.size();
  for (const TFLIRRecord& record : records) {
    Bytes entry(kEntrySize, 0);
    entry = With(entry, 0,
                 Concat({BigEndian16(record.Type), BigEndian16(1), BigEndian32(100), BigEndian32(1),
                         BigEndian32(static_cast<std::uint32_t>(at + data.size())),
                         BigEndian32(static_cast<std::uint32_t>(record.Data.size()))}));
    directory = Concat({directory, entry});
    data = Concat({data, record.Data});
  }
  return Concat({header, directory, data});
}

// The FFF data cut into APP1 pieces of pieceSize bytes: "FLIR\0", format 1,
// the piece's number and the last piece's number, then the piece.
inline std::vector<Bytes> FLIRSegments(const Bytes& fff, std::size_t pieceSize) {
  std::vector<Bytes> segments;
  const int last = static_cast<int>((fff.size() - 1) / pieceSize);
  for (std::size_t at = 0; at < fff.size(); at += pieceSize) {
    const Bytes piece(fff.begin() + static_cast<std::ptrdiff_t>(at),
                      fff.begin() + static_cast<std::ptrdiff_t>(std::min(fff.size(), at + pieceSize)));
    segments.push_back(SegmentBytes(
        0xE1, Concat({BytesOf(std::string_view("FLIR\0\1", 6)), MakeBytes({int(at / pieceSize), last}), piece})));
  }
  return segments;
}

// A GPMF item: key, type letter (0 for nested items), sample size, count,
// the samples padded to four bytes.
inline Bytes GPMFItem(std::string_view key, char type, int sampleSize, const Bytes& samples) {
  Bytes padded = samples;
  padded.resize((samples.size() + 3) / 4 * 4, 0);
  return Concat({BytesOf(key), MakeBytes({type, sampleSize}),
                 BigEndian16(static_cast<unsigned>(samples.size() / static_cast<std::size_t>(sampleSize))), padded});
}

inline Bytes GoProSegment(const Bytes& items) {
  return SegmentBytes(0xE6, Concat({BytesOf(std::string_view("GoPro\0", 6)), GPMFItem("DEVC", 0, 1, items)}));
}

// A little-endian CIFF heap in APP0 with the owner's name and a time stamp
// (seconds since 1970, held in the directory entry itself).
inline Bytes CIFFSegment(std::string_view owner, std::uint32_t seconds) {
  const Bytes name = Concat({BytesOf(owner), MakeBytes({0})});
  const Bytes heap =
      Concat({name, Number(2, 2, false), Number(0x0810, 2, false), Number(name.size(), 4, false), Number(0, 4, false),
              Number(0x580E, 2, false), Number(seconds, 4, false), Number(0, 4, false), Number(name.size(), 4, false)});
  return SegmentBytes(
      0xE0, Concat({BytesOf("II"), Number(26, 4, false), BytesOf("HEAPJPGM"), Number(1, 4, false), Bytes(8, 0), heap}));
}

// A FlashPix stream segment that starts its stream with a property set of
// one section holding one date (FILETIME: 100 ns steps since 1601).
inline Bytes FPXRPropertySetSegment(std::uint64_t fileTime) {
  const Bytes section = Concat({Number(28, 4, false), Number(1, 4, false), Number(12, 4, false), Number(16, 4, false),
                                Number(64, 4, false), Number(fileTime, 8, false)});
  const Bytes set = Concat({Number(0xFFFE, 2, false), Number(0, 2, false), Number(0, 4, false), Bytes(16, 0),
                            Number(1, 4, false), Bytes(16, 0x11), Number(48, 4, false), section});
  return SegmentBytes(
      0xE2, Concat({BytesOf(std::string_view("FPXR\0\0\2", 7)), Number(1, 2, true), Number(0, 4, true), set}));
}

}  // namespace vorlanth::test
