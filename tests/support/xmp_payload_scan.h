#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "metadata/jpeg/segment_kind.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// Not a JPEG segment walker: finds the first occurrence of the 29-byte XMP
// header anywhere in the file and takes the payload length from the two
// big-endian bytes before it, as an APP1 segment carries it. Good enough for
// the corpus; the result starts with the header.
inline std::optional<Bytes> ScanForXMPPayload(const Bytes& file) {
  const auto found = std::search(file.begin(), file.end(), XMPHeader.begin(), XMPHeader.end());
  if (found == file.end() || found - file.begin() < 2) return std::nullopt;
  const auto offset = static_cast<std::size_t>(found - file.begin());
  const std::size_t segmentLength = (std::size_t{file[offset - 2]} << 8) | file[offset - 1];
  // The segment length counts its own two bytes.
  if (segmentLength < 2 + XMPHeader.size() || offset + segmentLength - 2 > file.size()) return std::nullopt;
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(offset),
               file.begin() + static_cast<std::ptrdiff_t>(offset + segmentLength - 2));
}

}  // namespace vorlanth::test
