/*
 * Produces the thumbnail bytes for a block being written. It encodes data's thumbnail picture and
 * trims it after its first EOI. When the result is over the size limit, it shrinks the picture and
 * re-encodes it once.
 */
#include "metadata/exif/block_thumbnail.h"

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/jpeg/segment_parser.h"
#include "platform/jpeg_image.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

constexpr int kHighestQualityWhenShrunk = 90;

std::vector<std::uint8_t> Encoded(TJPEGImage& image) {
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.ReleaseBytes();
}

// What follows the picture's EOI belongs to no reader of the thumbnail.
void CutAfterFirstEOI(std::vector<std::uint8_t>& bytes) {
  TMemoryStream stream(std::move(bytes));
  // The bytes are moved into a stream only so JPEGDataLength can measure them, then taken back and
  // truncated to that length.
  const std::int64_t length = JPEGDataLength(stream);
  bytes = stream.ReleaseBytes();
  bytes.resize(static_cast<std::size_t>(length));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeBlockThumbnail(TExifData& data) {
  const TJPEGImage* existing = data.ExistingThumbnail();
  // A missing or empty picture means the block carries no thumbnail at all.
  if (existing == nullptr || existing->Empty()) return std::nullopt;
  TJPEGImage& thumbnail = data.Thumbnail();
  std::vector<std::uint8_t> bytes = Encoded(thumbnail);
  if (bytes.empty()) return std::nullopt;
  CutAfterFirstEOI(bytes);
  const auto limit = static_cast<std::size_t>(data.MaxThumbnailSize());
  if (bytes.size() <= limit) return bytes;

  // The shrink works on data's own thumbnail, so the smaller picture and its lowered quality
  // remain after the save.
  data.StandardizeThumbnail();
  if (thumbnail.CompressionQuality() > kHighestQualityWhenShrunk) {
    thumbnail.SetCompressionQuality(kHighestQualityWhenShrunk);
  }
  bytes = Encoded(thumbnail);
  // Only one shrink is tried; if the result still exceeds the limit, the save fails.
  if (bytes.size() > limit) {
    throw EExifBlockTooLarge(messages::SThumbnailTooLarge, static_cast<long long>(bytes.size()));
  }
  return bytes;
}

}  // namespace vorlanth
