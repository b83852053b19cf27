#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/exif/data_type.h"
#include "tests/support/exif_block.h"
#include "tests/support/jpeg_bytes.h"

// Marker segments of every metadata kind and whole files around them, as
// bytes, for tests that read what a file carries.
namespace vorlanth::test {

// 16-bit and 32-bit big-endian numbers, as the JPEG and Photoshop headers hold them.
inline Bytes BigEndian16(unsigned value) { return MakeBytes({int(value >> 8) & 0xFF, int(value) & 0xFF}); }
inline Bytes BigEndian32(std::uint32_t value) {
  return MakeBytes({int(value >> 24) & 0xFF, int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF});
}

// What follows the head of a small file: frame header, scan header, scan
// data with a stuffed 0xFF, EOI.
inline Bytes PictureData() {
  return Concat({SegmentBytes(0xC0, SOFData(8, 8)), SegmentBytes(0xDA, MakeBytes({1, 1, 0, 0, 0x3F, 0})),
                 MakeBytes({0x12, 0xFF, 0x00, 0x34}), EOI()});
}

// SOI, the segments, the picture, then whatever follows its end.
inline Bytes JPEGWith(std::initializer_list<Bytes> segments, const Bytes& trailer = {}) {
  Bytes file = SOI();
  for (const Bytes& segment : segments) file.insert(file.end(), segment.begin(), segment.end());
  return Concat({file, PictureData(), trailer});
}

inline Bytes ExifSegment(const TTiffBuilder& tiff) { return SegmentBytes(0xE1, tiff.Block()); }

inline Bytes CommentSegment(std::string_view text) { return SegmentBytes(0xFE, BytesOf(text)); }

inline Bytes XMPSegment(std::string_view packet) {
  return SegmentBytes(0xE1, Concat({BytesOf(std::string_view("http://ns.adobe.com/xap/1.0/\0", 29)), BytesOf(packet)}));
}

// One piece of an extended XMP packet: GUID (32 characters), the packet's
// full length, the piece's offset in it, the piece.
inline Bytes ExtendedXMPSegment(std::string_view guid, std::uint32_t fullLength, std::uint32_t offset,
                                const Bytes& piece) {
  return SegmentBytes(0xE1, Concat({BytesOf(std::string_view("http://ns.adobe.com/xmp/extension/\0", 35)),
                                    BytesOf(guid), BigEndian32(fullLength), BigEndian32(offset), piece}));
}

// The packet's text cut into pieces of pieceSize bytes, in order.
inline std::vector<Bytes> ExtendedXMPSegments(std::string_view guid, std::string_view packet, std::size_t pieceSize) {
  std::vector<Bytes> segments;
  for (std::size_t at = 0; at < packet.size(); at += pieceSize) {
    segments.push_back(ExtendedXMPSegment(guid, static_cast<std::uint32_t>(packet.size()),
                                          static_cast<std::uint32_t>(at), BytesOf(packet.substr(at, pieceSize))));
  }
  return segments;
}

// An IPTC-IIM dataset: tag marker, record, dataset, length, value.
inline Bytes IPTCDataSet(int record, int dataSet, std::string_view value) {
  return Concat({MakeBytes({0x1C, record, dataSet}), BigEndian16(static_cast<unsigned>(value.size())), BytesOf(value)});
}

// A Photoshop image resource with an empty name, its data padded to an even size.
inline Bytes PhotoshopResource(unsigned id, const Bytes& data) {
  Bytes resource = Concat({BytesOf("8BIM"), BigEndian16(id), MakeBytes({0, 0}),
                           BigEndian32(static_cast<std::uint32_t>(data.size())), data});
  if (data.size() % 2) resource.push_back(0);
  return resource;
}

inline Bytes PhotoshopSegment(std::initializer_list<Bytes> resources) {
  return SegmentBytes(0xED, Concat({BytesOf(std::string_view("Photoshop 3.0\0", 14)), Concat(resources)}));
}

// APP0 JFIF with an RGB thumbnail of the given size (none for 0 x 0).
inline Bytes JFIFSegment(int thumbnailWidth, int thumbnailHeight) {
  return SegmentBytes(0xE0, Concat({BytesOf(std::string_view("JFIF\0", 5)), MakeBytes({1, 2, 0, 0, 1, 0, 1}),
                                    MakeBytes({thumbnailWidth, thumbnailHeight}),
                                    Bytes(static_cast<std::size_t>(3 * thumbnailWidth * thumbnailHeight), 0x80)}));
}

// A file of two images: the first, with its segments and a multi-picture
// index, and the second right after its EOI, which the index's second entry
// (and as many more as asked) points at. picture is what follows the first
// image's head, up to its EOI.
inline Bytes MPFFile(std::initializer_list<Bytes> firstSegments, const Bytes& secondImage,
                     std::uint32_t entriesOfSecond = 1, const Bytes& picture = PictureData()) {
  constexpr std::uint32_t kEntries = 50;  // header, a directory of three tags, its link
  const std::uint32_t entries = 1 + entriesOfSecond;
  Bytes head = SOI();
  for (const Bytes& segment : firstSegments) head.insert(head.end(), segment.begin(), segment.end());
  const auto indexBase = static_cast<std::uint32_t>(head.size() + 4 + 4);  // marker, length, "MPF\0"
  const auto mpfSize = static_cast<std::uint32_t>(4 + 4 + kEntries + 16 * entries);
  const auto firstSize = static_cast<std::uint32_t>(head.size() + mpfSize + picture.size());
  TTiffBuilder index(TTiffByteOrder::boLittleEndian);
  index.Directory(
      8, {Inline(0xB000, TExifDataType::dtUndefined, 4, BytesOf("0100")), At(0xB001, TExifDataType::dtLong, 1, entries),
          At(0xB002, TExifDataType::dtUndefined, 16 * entries, kEntries)});
  index.Raw(kEntries, index.Longs({0x20030000, firstSize, 0, 0}));
  for (std::uint32_t k = 1; k < entries; ++k) {
    index.Raw(kEntries + 16 * k,
              index.Longs({0x00010001, static_cast<std::uint32_t>(secondImage.size()), firstSize - indexBase, 0}));
  }
  const Bytes mpf = SegmentBytes(0xE2, Concat({BytesOf(std::string_view("MPF\0", 4)), index.Tiff()}));
  return Concat({head, mpf, picture, secondImage});
}

}  // namespace vorlanth::test
