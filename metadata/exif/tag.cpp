/*
 * Implements a tag's value buffer and the edits to it. Changes of type, count or bytes run through
 * ChangeData or ReplaceData. These first call the section's TagChanging, which may veto by
 * throwing, then change the value and finish in Changed, which drops the cached text and reports
 * to the section. The buffer size stays ElementCount times the element size: negative counts, and
 * counts of types without element size, are clamped to zero. CreateFromEntry builds tags from a
 * directory entry, checking the entry's size against the stream before it reads.
 */
#include "metadata/exif/tag.h"

#include <algorithm>
#include <cstring>

#include "metadata/exif/section.h"
#include "metadata/exif/tag_ids.h"
#include "metadata/exif/tiff_reader.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

// See ElementSize: a negative count, or any count of a type without element
// size, holds no elements.
std::int32_t HeldElementCount(TExifDataType dataType, std::int32_t elementCount) {
  // For example, a count of -3 gives 0, so no buffer size is computed from a negative number.
  return elementCount < 0 || ElementSize(dataType) == 0 ? 0 : elementCount;
}

std::size_t ValueSize(TExifDataType dataType, std::int32_t heldElementCount) {
  // For example, 3 SHORT elements give 6 bytes.
  return ElementSize(dataType) * static_cast<std::size_t>(heldElementCount);
}

// The whole-number types whose elements survive a change of width.
bool IsConvertibleInteger(TExifDataType dataType) {
  // SLONG and the non-integer types are not listed. A width change involving them leaves the new
  // value zero.
  switch (dataType) {
    case TExifDataType::dtByte:
    case TExifDataType::dtShort:
    case TExifDataType::dtLong:
    case TExifDataType::dtSByte:
    case TExifDataType::dtSShort:
      return true;
    default:
      return false;
  }
}

// Element index of bytes, width 1, 2 or 4, read unsigned.
std::uint32_t LoadUnsigned(std::span<const std::uint8_t> bytes, std::size_t width, std::size_t index) {
  std::uint32_t value = 0;
  // The width bytes fill the start of a zeroed 32-bit value, so narrower elements are never
  // sign-extended.
  std::memcpy(&value, bytes.subspan(index * width, width).data(), width);
  return value;
}

// The low-order width bytes of value into element index of bytes.
void StoreLowBytes(std::span<std::uint8_t> bytes, std::size_t width, std::size_t index, std::uint32_t value) {
  std::memcpy(bytes.subspan(index * width, width).data(), &value, width);
}

}  // namespace

// FInitialDataSize reads FData.size(), which is valid because FData is declared, and so
// initialised, before it. Buffer and count both use the clamped count.
TExifTag::TExifTag(TExifSection* section, std::uint16_t id, TExifDataType dataType, std::int32_t elementCount)
    : FData(ValueSize(dataType, HeldElementCount(dataType, elementCount))),
      FDataType(dataType),
      FElementCount(HeldElementCount(dataType, elementCount)),
      FID(id),
      FInitialDataSize(FData.size()),
      FSection(section) {}

std::unique_ptr<TExifTag> TExifTag::CreateFromEntry(TExifSection* section, const TTiffDirectoryEntry& entry,
                                                    TTiffInfo& info) {
  // The return value is unused. The call runs for its check, which throws before a buffer is
  // allocated for an entry that does not fit the stream.
  EntryDataSize(info, entry);
  auto tag =
      std::make_unique<TExifTag>(section, entry.ID, static_cast<TExifDataType>(entry.DataType), entry.ElementCount);
  ReadEntryData(info, entry, tag->FData);
  tag->FSourceDataOffset = entry.DataOffset;
  return tag;
}

void TExifTag::SetID(std::uint16_t newID) {
  if (newID == FID) return;
  // The section can veto the new ID by throwing before anything changes.
  if (FSection != nullptr) FSection->TagChanging(*this, newID, FDataType, FElementCount);
  FID = newID;
  Changed(TTagChangeKind::tcID);
}

void TExifTag::SetDataType(TExifDataType newDataType) {
  if (newDataType != FDataType) UpdateData(newDataType, FElementCount);
}

void TExifTag::SetElementCount(std::int32_t newElementCount) {
  if (newElementCount != FElementCount) UpdateData(FDataType, newElementCount);
}

std::span<std::uint8_t> TExifTag::EditData() {
  FAsStringCache.clear();
  return FData;
}

void TExifTag::UpdateData(TExifDataType newDataType, std::int32_t newElementCount) {
  ChangeData(newDataType, newElementCount, nullptr);
}

void TExifTag::UpdateData(TExifDataType newDataType, std::int32_t newElementCount,
                          std::span<const std::uint8_t> newData) {
  ChangeData(newDataType, newElementCount, &newData);
}

void TExifTag::ChangeData(TExifDataType newDataType, std::int32_t newElementCount,
                          const std::span<const std::uint8_t>* newData) {
  newElementCount = HeldElementCount(newDataType, newElementCount);
  // With no new bytes and type and count unchanged, nothing happens, not even TagChanging or
  // Changed. With new bytes the value is rewritten and reported even when equal.
  if (newData == nullptr && newDataType == FDataType && newElementCount == FElementCount) return;
  const std::size_t oldSize = FData.size();
  const std::size_t newSize = ValueSize(newDataType, newElementCount);
  // Too few bytes throw before the section is asked, so nothing changes. Bytes beyond newSize are
  // ignored.
  if (newData != nullptr && newData->size() < newSize) throw ERangeError();
  if (FSection != nullptr) FSection->TagChanging(*this, FID, newDataType, newElementCount);

  // Built apart and swapped in, so a failure leaves the tag as it was.
  std::vector<std::uint8_t> bytes(newSize);
  const std::size_t oldWidth = ElementSize(FDataType);
  const std::size_t newWidth = ElementSize(newDataType);
  if (newData != nullptr) {
    std::copy_n(newData->begin(), newSize, bytes.begin());
  } else if (oldWidth == newWidth) {
    // Same width: bytes are kept as they stand and any growth is zero-filled. For example, SHORT
    // to SSHORT keeps the bit patterns.
    std::copy_n(FData.begin(), std::min(oldSize, newSize), bytes.begin());
  } else if (oldSize != newSize && IsConvertibleInteger(FDataType) && IsConvertibleInteger(newDataType)) {
    const auto kept = static_cast<std::size_t>(std::min(FElementCount, newElementCount));
    for (std::size_t i = 0; i < kept; ++i) StoreLowBytes(bytes, newWidth, i, LoadUnsigned(FData, oldWidth, i));
  }
  FData.swap(bytes);
  FDataType = newDataType;
  FElementCount = newElementCount;
  // tcDataSize is reported only when the byte count changed; a width change of equal total size
  // reports tcData.
  Changed(oldSize == newSize ? TTagChangeKind::tcData : TTagChangeKind::tcDataSize);
}

void TExifTag::ReplaceData(std::span<const std::uint8_t> buffer) {
  // The buffer is never resized here, and tcData is reported even when no byte differs.
  if (buffer.size() < FData.size()) throw ERangeError();
  if (FSection != nullptr) FSection->TagChanging(*this, FID, FDataType, FElementCount);
  // The copy is skipped for an empty value, whose data pointer may be null.
  if (!FData.empty()) std::memmove(FData.data(), buffer.data(), FData.size());  // buffer may be our own bytes
  Changed(TTagChangeKind::tcData);
}

void TExifTag::Assign(const TExifTag& source) {
  // Within one section the ID is kept. Otherwise the ID is set first, so the data change is
  // reported under the new ID.
  if (FSection == nullptr || FSection != source.FSection) SetID(source.FID);
  // Works even when source is this tag, since ChangeData copies the new bytes into a separate
  // vector before the swap.
  UpdateData(source.FDataType, source.FElementCount, source.FData);
}

bool TExifTag::IsPadding() const {
  // FElementCount > 1 ensures FData[0] and FData[1] exist, since UNDEFINED elements are one byte
  // each.
  return FID == tagids::Padding && FDataType == TExifDataType::dtUndefined && FElementCount > 1 && FData[0] == 0x1C &&
         FData[1] == 0xEA;
}

bool TExifTag::IsWideStringTag() const {
  // Only BYTE tags of the primary section qualify; the same IDs elsewhere format as numbers.
  return FDataType == TExifDataType::dtByte && FSection != nullptr && FSection->Kind() == TExifIfdKind::ikPrimary &&
         FID >= tagids::XPTitle && FID <= tagids::XPSubject;
}

void TExifTag::Changed(TTagChangeKind kind) {
  if (kind != TTagChangeKind::tcID) FAsStringCache.clear();
  if (FSection != nullptr) FSection->TagChanged(*this, kind);
}

}  // namespace vorlanth
