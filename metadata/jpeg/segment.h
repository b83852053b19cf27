#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/memory_stream.h"
#include "platform/stream_persist.h"

namespace vorlanth {

// A JPEG marker segment: its marker and its data (without marker and length
// field). Segments are shared objects, freed with their last reference.
class IJPEGSegment {
 public:
  virtual ~IJPEGSegment() = default;
  virtual TMemoryStream& Data() = 0;
  virtual std::uint8_t Marker() const = 0;
};

// A segment as it was found in a stream.
class IFoundJPEGSegment : public virtual IJPEGSegment {
 public:
  // Position of the 0xFF directly in front of the marker (fill bytes before it
  // do not belong to the segment).
  virtual std::int64_t Offset() const = 0;
  virtual std::int64_t DataOffset() const = 0;
  // Bytes the segment occupies from Offset on: up to 65537.
  virtual std::uint32_t TotalSize() const = 0;
};

// A segment to be written: its data come from an object that saves itself.
class TUserJPEGSegment : public virtual IJPEGSegment {
 public:
  explicit TUserJPEGSegment(std::uint8_t marker = 0, IStreamPersist* source = nullptr);
  TMemoryStream& Data() override { return FData; }
  std::uint8_t Marker() const override { return FMarker; }

 protected:
  TMemoryStream FData;
  std::uint8_t FMarker;
};

class TFoundJPEGSegment : public TUserJPEGSegment, public IFoundJPEGSegment {
 public:
  // stream stands just after the segment's header (its length field, or its
  // marker for the markers without one); dataLength bytes are read from there.
  TFoundJPEGSegment(std::uint8_t marker, std::uint16_t dataLength, TStream& stream);
  std::int64_t Offset() const override { return FOffset; }
  std::int64_t DataOffset() const override { return FOffset + 4; }
  std::uint32_t TotalSize() const override;

 private:
  std::int64_t FOffset;
};

// The picture size from the data of a frame header (SOF) segment; 0 when the
// data are too short to hold it.
unsigned SOFWidth(std::span<const std::uint8_t> data);
unsigned SOFHeight(std::span<const std::uint8_t> data);

}  // namespace vorlanth
