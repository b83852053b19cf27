// Reading an Exif block into the container's sections, and its thumbnail.
#include <algorithm>
#include <array>
#include <cstring>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/tag_ids.h"
#include "metadata/exif/tiff_reader.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_parser.h"
#include "platform/jpeg_image.h"
#include "platform/scope_guard.h"

namespace vorlanth {

namespace {

using enum TExifIfdKind;

// The offset that a pointer tag names: one element of a 32-bit type.
std::optional<std::uint32_t> PointerValue(const TExifSection& section, std::uint16_t id) {
  const TExifTag* tag = section.Find(id);
  // Only a single element of type LONG, SLONG or IFD counts; a tag of any other shape reads as no
  // pointer.
  if (tag == nullptr || tag->ElementCount() != 1 ||
      !TExifDataTypes{TExifDataType::dtLong, TExifDataType::dtSLong, TExifDataType::dtIfd}.Contains(tag->DataType())) {
    return std::nullopt;
  }
  std::uint32_t offset = 0;
  std::memcpy(&offset, tag->Data().data(), sizeof offset);
  return offset;
}

// Moves the stream past the Exif signature at its position, as the segment
// identity recognises it.
void SkipExifSignature(TStream& stream) {
  std::array<std::uint8_t, MaxExifSignatureSize> first{};
  const std::int64_t start = stream.Position();
  // Reads at most MaxExifSignatureSize bytes, fewer near the end of the stream, and none when the
  // position is already at or past the end.
  const auto read = static_cast<std::size_t>(std::clamp<std::int64_t>(stream.Size() - start, 0, first.size()));
  stream.ReadBuffer(first.data(), read);
  const std::optional<std::size_t> size = ExifSignatureSize(std::span(first).first(read));
  if (!size) throw EInvalidExifData();
  // The stream advances only by the recognised signature size, which can be shorter than the bytes
  // read.
  stream.SetPosition(start + static_cast<std::int64_t>(*size));
}

}  // namespace

void TCustomExifData::LoadWithoutReports(const std::function<void()>& body) {
  BeginUpdate();
  // Runs even when body throws: dropping the pending flag before EndUpdate keeps the closing
  // bracket from reporting, and Modified is cleared after it.
  TScopeGuard finish([this] {
    FChangePending = false;
    EndUpdate();
    FModified = false;
  });
  body();
}

void TCustomExifData::LoadFromStream(TStream& stream) {
  LoadWithoutReports([&] {
    // Clear(false) keeps the XMP packet; the byte order is replaced just below from the TIFF
    // header.
    Clear(false);
    SkipExifSignature(stream);
    TTiffInfo info = ParseTiffHeader(stream);
    FByteOrder = info.ByteOrder;
    FOffsetBase = info.BasePosition;
    // A TIFF header that names no directory leaves every section empty.
    if (info.Directories.empty()) return;
    Sections(ikPrimary).LoadFromDirectory(info, info.Directories[0]);
    LoadSubDirectory(info, ikPrimary, tagids::ExifPointer, ikExif);
    LoadSubDirectory(info, ikPrimary, tagids::GPSPointer, ikGps);
    // The Interop pointer sits in the Exif section, so this call has to follow the Exif
    // directory's load.
    LoadSubDirectory(info, ikExif, tagids::InteropPointer, ikInterop);
    // The second directory in the chain, the one after IFD0, fills the thumbnail section.
    if (info.Directories.size() > 1) Sections(ikThumbnail).LoadFromDirectory(info, info.Directories[1]);
  });
}

void TCustomExifData::LoadSubDirectory(TTiffInfo& info, TExifIfdKind from, std::uint16_t pointerID, TExifIfdKind kind) {
  if (const auto offset = PointerValue(Sections(from), pointerID)) {
    Sections(kind).LoadFromDirectory(info, ReadDirectory(info, *offset));
  }
}

std::optional<std::uint32_t> TCustomExifData::GetThumbnailOffset() const {
  return PointerValue(Sections(ikThumbnail), tagids::ThumbnailOffset);
}

void TExifData::LoadFromStream(TStream& stream) {
  TCustomExifData::LoadFromStream(stream);
  // The offset counts from the TIFF header, so OffsetBase turns it into a stream position; the
  // thumbnail's length runs from there to its EOI.
  if (const auto offset = GetThumbnailOffset()) {
    stream.SetPosition(OffsetBase() + *offset);
    const std::int64_t length = JPEGDataLength(stream);
    Thumbnail().ReadStream(length, stream);
    // The thumbnail's own flag is cleared first, then the container's, since reading the picture
    // reported a change.
    Thumbnail().SetModified(false);
  }
  SetModified(false);
}

}  // namespace vorlanth
