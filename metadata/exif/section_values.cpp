// Typed access to the values of a section's tags.
#include <algorithm>
#include <cstring>
#include <limits>

#include "metadata/core/exceptions.h"
#include "metadata/exif/date_time_text.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/section.h"
#include "metadata/exif/tag_bytes.h"
#include "metadata/exif/value_text.h"
#include "platform/exceptions.h"
#include "platform/integer_text.h"

namespace vorlanth {

namespace {

using enum TExifDataType;

// Element index of a tag whose type the caller has checked to hold T-sized elements.
template <class T>
T ElementOf(const TExifTag& tag, int index) {
  // The bytes are copied rather than cast because the buffer need not be aligned for T. The
  // caller's FindElement check keeps index below ElementCount, so the subspan stays inside the
  // buffer.
  T value{};
  std::memcpy(&value, tag.Data().subspan(static_cast<std::size_t>(index) * sizeof(T), sizeof(T)).data(), sizeof(T));
  return value;
}

}  // namespace

TExifTag* TExifSection::FindElement(std::uint16_t id, int index, TExifDataTypes types) const {
  TExifTag* tag = Find(id);
  // Returns null when the tag is missing, when its type is not in types, or when index is outside
  // 0..ElementCount-1. The getters then return their default.
  if (tag == nullptr || !types.Contains(tag->DataType()) || index < 0 || index >= tag->ElementCount()) return nullptr;
  return tag;
}

std::uint8_t TExifSection::GetByteValue(std::uint16_t id, int index, std::uint8_t defaultValue, std::uint8_t minValue,
                                        std::uint8_t maxValue) const {
  const TExifTag* tag = FindElement(id, index, {dtByte, dtSByte, dtUndefined});
  if (tag == nullptr) return defaultValue;
  const auto value = ElementOf<std::uint8_t>(*tag, index);
  // A value outside minValue..maxValue counts as absent. For example, with min 1 and max 8, a
  // stored 9 gives defaultValue.
  return value >= minValue && value <= maxValue ? value : defaultValue;
}

std::uint16_t TExifSection::GetWordValue(std::uint16_t id, int index, std::uint16_t defaultValue,
                                         std::uint16_t minValue, std::uint16_t maxValue) const {
  const TExifTag* tag = FindElement(id, index, {dtByte, dtSByte, dtShort, dtSShort});
  if (tag == nullptr) return defaultValue;
  // One-byte types are widened. Signed types are read unsigned, so an SSHORT of -1 gives 65535.
  const std::uint16_t value =
      ElementSize(tag->DataType()) == 1 ? ElementOf<std::uint8_t>(*tag, index) : ElementOf<std::uint16_t>(*tag, index);
  return value >= minValue && value <= maxValue ? value : defaultValue;
}

std::int32_t TExifSection::GetLongIntValue(std::uint16_t id, int index, std::int32_t defaultValue) const {
  const TExifTag* tag = FindElement(id, index, {dtByte, dtSByte, dtShort, dtSShort, dtLong, dtSLong});
  if (tag == nullptr) return defaultValue;
  // Byte and short elements are read unsigned and widened. Four-byte elements are read signed, so
  // SBYTE -1 gives 255 but LONG 0xFFFFFFFF gives -1.
  switch (ElementSize(tag->DataType())) {
    case 1:
      return ElementOf<std::uint8_t>(*tag, index);
    case 2:
      return ElementOf<std::uint16_t>(*tag, index);
    default:
      return ElementOf<std::int32_t>(*tag, index);
  }
}

TRationalValue TExifSection::GetFractionValue(std::uint16_t id, int index, TRationalValue defaultValue) const {
  const TExifTag* tag = FindElement(id, index, {dtRational, dtSRational});
  return tag == nullptr ? defaultValue : ElementOf<TRationalValue>(*tag, index);
}

std::string TExifSection::GetStringValue(std::uint16_t id, std::string_view defaultValue) const {
  const TExifTag* tag = Find(id);
  // With no elements there is not even a terminator to drop.
  if (tag == nullptr || tag->DataType() != dtAscii || tag->ElementCount() == 0) return std::string(defaultValue);
  // The last byte is dropped as the terminator, whatever it holds; "AB" plus NUL gives "AB".
  const auto bytes = tag->Data().first(tag->Data().size() - 1);
  return std::string(bytes.begin(), bytes.end());
}

std::u16string TExifSection::GetWideStringValue(std::uint16_t id, std::u16string_view defaultValue) const {
  const TExifTag* tag = Find(id);
  // A value of one byte or fewer cannot hold even the zero terminator unit.
  if (tag == nullptr || tag->DataType() != dtByte || tag->ElementCount() <= 1) return std::u16string(defaultValue);
  return WideTagText(tag->Data());
}

void TExifSection::SetElement(std::uint16_t id, TExifDataType dataType, int index,
                              std::span<const std::uint8_t> value) {
  const std::size_t width = ElementSize(dataType);
  // Rejects a negative index, an index whose index+1 would overflow int, a type without element
  // size, and value bytes that don't match the type's width.
  if (index < 0 || index == std::numeric_limits<int>::max() || width == 0 || value.size() != width) {
    throw ERangeError();
  }
  TExifTag* tag = Find(id);
  if (tag != nullptr) {
    // The count grows to index+1 but never shrinks. If the width changes, UpdateData converts the
    // existing whole-number elements: a 3-element BYTE tag set as SHORT at index 5 becomes 6
    // shorts, the first 3 converted.
    tag->UpdateData(dataType, std::max(tag->ElementCount(), index + 1));
  } else {
    tag = &Add(id, dataType, index + 1);
  }
  const auto offset = static_cast<std::size_t>(index) * width;
  // Bytes are written and tcData reported only when they differ, so storing the value already held
  // adds no report beyond what UpdateData made.
  if (std::memcmp(tag->Data().data() + offset, value.data(), width) != 0) {
    std::memcpy(tag->EditData().data() + offset, value.data(), width);
    tag->Changed(TTagChangeKind::tcData);
  }
}

void TExifSection::SetByteValue(std::uint16_t id, int index, std::uint8_t value) {
  SetElement(id, dtByte, index, HostOrderBytes(value));
}

void TExifSection::SetWordValue(std::uint16_t id, int index, std::uint16_t value) {
  SetElement(id, dtShort, index, HostOrderBytes(value));
}

void TExifSection::SetLongWordValue(std::uint16_t id, int index, std::uint32_t value) {
  SetElement(id, dtLong, index, HostOrderBytes(value));
}

void TExifSection::SetFractionValue(std::uint16_t id, int index, TExifDataType dataType, TRationalValue value) {
  // A zero fraction erases instead of writing, but only at the last index. One element deletes the
  // tag; 3 elements with zero at index 2 drop to 2. A zero at or past the end of a tag, or on a
  // missing tag, does nothing. At any other index it is written like any value.
  if (value == TRationalValue{}) {
    const auto found = FindIndex(id);
    if (!found || index >= Tags(*found).ElementCount()) return;
    TExifTag& tag = Tags(*found);
    if (index == tag.ElementCount() - 1) {
      if (index == 0) {
        Delete(*found);
      } else {
        tag.SetElementCount(index);
      }
      return;
    }
  }
  SetElement(id, dataType, index, HostOrderBytes(value));
}

void TExifSection::SetRationalValue(std::uint16_t id, int index, TRationalValue value) {
  SetFractionValue(id, index, dtRational, value);
}

void TExifSection::SetStringValue(std::uint16_t id, std::string_view value) {
  // An empty text removes the tag rather than storing a lone NUL.
  if (value.empty()) {
    Remove(id);
    return;
  }
  if (EnforceASCII() && !ContainsOnlyAscii(value)) throw ENotOnlyASCIIError();
  // One element per character plus the NUL, so "abc" gives 4.
  const std::int32_t count = ElementCountOf(value.size() + 1);
  TExifTag* tag = Find(id);
  if (tag == nullptr) tag = &Add(id, dtAscii, count);
  tag->UpdateData(dtAscii, count, AsciiTagBytes(value));
}

void TExifSection::SetWideStringValue(std::uint16_t id, std::u16string_view value) {
  if (value.empty()) {
    Remove(id);
    return;
  }
  const auto bytes = WideTagBytes(value);
  // Two bytes per code unit plus two zero bytes, so "Hi" gives 6 BYTE elements.
  const std::int32_t count = ElementCountOf(bytes.size());
  TExifTag* tag = Find(id);
  if (tag == nullptr) tag = &Add(id, dtByte, count);
  tag->UpdateData(dtByte, count, bytes);
}

TExifSection* TExifSection::OwnerExifSection() const {
  // Date tags of any section look up their sub-second tags in the owner's Exif section. A section
  // without owner has none.
  return FOwner == nullptr ? nullptr : &FOwner->Sections(TExifIfdKind::ikExif);
}

TDateTime TExifSection::GetDateTimeValue(std::uint16_t id, std::uint16_t subSecID, TDateTime defaultValue) const {
  TDateTime value = 0;
  // An unparsable date text returns defaultValue before the sub-seconds are read.
  if (!TryExifStringToDateTime(GetStringValue(id), value)) return defaultValue;
  const TExifSection* exif = OwnerExifSection();
  const TExifTag* subSeconds = exif == nullptr || subSecID == 0 ? nullptr : exif->Find(subSecID);
  if (subSeconds != nullptr && subSeconds->DataType() == dtAscii && subSeconds->ElementCount() > 1) {
    // The digits continue the second: "5" is 500 ms, "05" is 50 ms.
    std::string digits = "000";
    // Size minus 1 skips the terminator, and digits past the third are dropped, so "1234" counts
    // as 123 ms.
    const auto used = std::min<std::size_t>(subSeconds->Data().size() - 1, digits.size());
    digits.replace(0, used, reinterpret_cast<const char*>(subSeconds->Data().data()), used);
    std::int32_t milliseconds = 0;
    // Text that is not digits fails the parse and leaves the time at whole seconds.
    if (TryStrToInt(digits, milliseconds)) value = IncMilliSecond(value, milliseconds);
  }
  return value;
}

void TExifSection::SetDateTimeValue(std::uint16_t id, std::uint16_t subSecID, TDateTime value) {
  TExifSection* exif = OwnerExifSection();
  TExifTag* subSeconds = nullptr;
  if (exif != nullptr && subSecID != 0) {
    subSeconds = exif->Find(subSecID);
    // The sub-second tag is created only when setting a nonzero time with the owner's
    // AlwaysWritePreciseTimes on. SetAsString below sets its final size.
    if (subSeconds == nullptr && value != 0 && FOwner->AlwaysWritePreciseTimes()) {
      subSeconds = &exif->Add(subSecID, dtAscii, 4);
    }
  }
  // Zero clears both the date tag and any existing sub-second tag in the Exif section.
  if (value == 0) {
    Remove(id);
    if (subSeconds != nullptr) exif->Remove(subSecID);
    return;
  }
  const TExifDateTimeTexts texts = FormatExifDateTime(value);
  SetStringValue(id, texts.DateTime);
  if (subSeconds != nullptr) {
    // An existing sub-second tag of another type is made ASCII first, so SetAsString stores the
    // text instead of parsing it as numbers.
    subSeconds->SetDataType(dtAscii);
    subSeconds->SetAsString(texts.SubSeconds);
  }
}

}  // namespace vorlanth
