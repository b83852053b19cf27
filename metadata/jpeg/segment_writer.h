#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "metadata/jpeg/segment.h"

namespace vorlanth {

// The most data bytes one segment's 16-bit length field can describe.
inline constexpr std::int64_t MaxJPEGSegmentDataSize = 65533;

// Writes 0xFF, the marker, the big-endian length (data + 2) and the data.
// More than MaxJPEGSegmentDataSize bytes raise EJPEGSegmentTooLarge before
// anything is written.
void StoreJPEGSegment(TStream& stream, std::uint8_t marker, std::span<const std::uint8_t> data);
// Takes count bytes from source's position (used in place for a memory
// stream). A count of 0 means all of source, from its start.
void StoreJPEGSegment(TStream& stream, std::uint8_t marker, TStream& source, std::int64_t count = 0);
// Writes a segment's marker, a recomputed length and its data (so a found
// segment loses any fill bytes it stood behind).
void StoreJPEGSegment(TStream& stream, IJPEGSegment& segment);

// A new segment whose data source saves; EJPEGSegmentTooLarge when they are
// more than one segment can hold, so that a writer can refuse before it
// writes anything.
std::unique_ptr<TUserJPEGSegment> NewFittingSegment(std::uint8_t marker, IStreamPersist& source);

}  // namespace vorlanth
