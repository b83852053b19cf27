/*
 * Names the kind of a file from its leading bytes by fixed signatures at fixed offsets, and reads
 * those bytes from a stream. KindOf tries the plain signatures first, then falls back to
 * StillPictureKind. StillPictureKind reads an ISO media ftyp box for AVIF or HEIC brands.
 * DescribeNotJPEG and HasHEIFBrand both cut their input to FileKindSignatureSize bytes before
 * looking.
 */
#include "metadata/core/file_kind.h"

#include <algorithm>
#include <string_view>

#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"

namespace vorlanth {

namespace {

bool HasAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view signature) {
  // The size check runs before the comparison, so a short input never reads past its end; each
  // char is compared as a byte.
  return bytes.size() >= at + signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin() + at,
                                                             [](char c, std::uint8_t b) { return c == char(b); });
}

// The brands of an ISO media file's ftyp box that fall within bytes: the
// major one at 8, the compatible ones from 16 to the box's end.
bool HasBrand(std::span<const std::uint8_t> bytes, std::string_view brand) {
  if (HasAt(bytes, 8, brand)) return true;
  // The box size is the big-endian 32-bit value of the first four bytes; with fewer bytes it is 0,
  // so no compatible brand is scanned.
  const std::size_t boxSize = bytes.size() < 4 ? 0
                                               : (std::size_t{bytes[0]} << 24 | std::size_t{bytes[1]} << 16 |
                                                  std::size_t{bytes[2]} << 8 | std::size_t{bytes[3]});
  // The scan stops at the lesser of the box size and the bytes held. A 24-byte box within 64 bytes
  // checks offsets 16 and 20.
  for (std::size_t at = 16; at + 4 <= std::min(boxSize, bytes.size()); at += 4) {
    if (HasAt(bytes, at, brand)) return true;
  }
  return false;
}

// The kind of an ISO media file (ftyp box first) that holds a still picture.
const char* StillPictureKind(std::span<const std::uint8_t> bytes) {
  // The ftyp type stands at offset 4, after the box size.
  if (!HasAt(bytes, 4, "ftyp")) return nullptr;
  // AVIF brands are tried before HEIC ones, so a box naming both mif1 and avif counts as AVIF.
  for (std::string_view brand : {"avif", "avis"}) {
    if (HasBrand(bytes, brand)) return messages::SKindAVIF;
  }
  for (std::string_view brand : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"}) {
    if (HasBrand(bytes, brand)) return messages::SKindHEIC;
  }
  return nullptr;
}

const char* KindOf(std::span<const std::uint8_t> bytes) {
  using namespace std::string_view_literals;
  if (HasAt(bytes, 0, "\x89PNG\r\n\x1A\n"sv)) return messages::SKindPNG;
  if (HasAt(bytes, 0, "GIF87a") || HasAt(bytes, 0, "GIF89a")) return messages::SKindGIF;
  if (HasAt(bytes, 0, "RIFF") && HasAt(bytes, 8, "WEBP")) return messages::SKindWebP;
  // The two byte orders of a TIFF header: "II" little-endian with 42 as 0x2A,0x00, "MM" big-endian
  // with 0x00,0x2A.
  if (HasAt(bytes, 0, "II*\0"sv) || HasAt(bytes, 0, "MM\0*"sv)) return messages::SKindTIFF;
  if (HasAt(bytes, 0, "BM")) return messages::SKindBMP;
  if (HasAt(bytes, 0, "%PDF-")) return messages::SKindPDF;
  // Anything else is left to the ftyp test, which gives nullptr for an unknown kind.
  return StillPictureKind(bytes);
}

}  // namespace

// Reads are repeated because a stream such as a pipe may hand over fewer bytes than asked; a read
// of 0 ends the loop at the file's end.
std::span<const std::uint8_t> ReadFileSignature(TStream& stream, TFileSignature& first) {
  stream.SetPosition(0);
  std::size_t read = 0;
  while (read < first.size()) {
    const std::size_t passed = stream.Read(first.data() + read, first.size() - read);
    if (passed == 0) break;
    read += passed;
  }
  // Rewinds, so the caller reads the file from its start again.
  stream.SetPosition(0);
  return std::span(first).first(read);
}

std::string DescribeNotJPEG(std::span<const std::uint8_t> firstBytes) {
  const char* kind = KindOf(firstBytes.first(std::min(firstBytes.size(), FileKindSignatureSize)));
  // With no kind known, the plain text is returned.
  return kind == nullptr ? std::string(messages::SNotJPEGFile) : WithText(messages::SNotJPEGFileLooksLike, kind);
}

bool HasHEIFBrand(std::span<const std::uint8_t> firstBytes) {
  return StillPictureKind(firstBytes.first(std::min(firstBytes.size(), FileKindSignatureSize))) != nullptr;
}

}  // namespace vorlanth
