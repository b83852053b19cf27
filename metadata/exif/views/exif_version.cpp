/*
 * Version views read and write the elements of a four-byte version tag in their container's
 * section, and every access goes to the tag. The base class stores the elements as ASCII digits at
 * byte positions 1 to 3; the GPS kind stores them as plain numbers at positions 0 to 2. Both write
 * through WriteElementByte, which first creates an absent tag from a layout and runs inside the
 * container's update bracket.
 */
#include "metadata/exif/views/exif_version.h"

#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/update_bracket.h"
#include "platform/exceptions.h"
#include "platform/float_text.h"

namespace vorlanth {

namespace {

constexpr std::array<std::uint8_t, 4> kDigitLayout = {'0', '0', '0', '0'};
constexpr std::array<std::uint8_t, 4> kNumberLayout = {0, 0, 0, 0};

}  // namespace

TCustomExifVersion::TCustomExifVersion(TCustomExifData* owner, TExifIfdKind sectionKind, std::uint16_t tagID)
    : FOwner(owner), FSectionKind(sectionKind), FTagID(tagID) {}

TExifSection& TCustomExifVersion::Section() const { return FOwner->Sections(FSectionKind); }

void TCustomExifVersion::SetElement(int part, TExifVersionElement value) {
  // The range check sits here, so every overriding WriteElement receives only 0..9.
  if (value > 9) throw ERangeError();
  WriteElement(part, value);
}

TExifVersionElement TCustomExifVersion::ReadElement(int part) const {
  // Offset by one to step past the tens digit: for "0220", Major reads position 1 (2), Minor reads
  // position 2 (2) and Release reads position 3 (0).
  const std::uint8_t digit = Section().GetByteValue(FTagID, part + 1, 0);
  // Nothing checks that the byte is a digit; a zero byte counts as 0.
  return digit == 0 ? 0 : static_cast<TExifVersionElement>(digit - '0');
}

void TCustomExifVersion::WriteElement(int part, TExifVersionElement value) {
  WriteElementByte(part + 1, TExifDataType::dtUndefined, static_cast<std::uint8_t>('0' + value), kDigitLayout);
}

void TCustomExifVersion::WriteElementByte(int position, TExifDataType type, std::uint8_t value,
                                          const std::array<std::uint8_t, 4>& layout) {
  InUpdateBracket(FOwner, [&] {
    TExifSection& section = Section();
    // The tag is created at full length before SetElement writes into it, so writing Minor alone
    // to an absent Exif tag yields "00x0".
    if (section.Find(FTagID) == nullptr) section.AddOrUpdate(FTagID, type, layout.size(), layout);
    section.SetElement(FTagID, type, position, std::span(&value, 1));
  });
}

std::string TCustomExifVersion::AsString() const {
  if (Major() == 0) return {};
  // Minor and release are joined with no separator: 2, 2 and 0 give "2.20" when the separator is a
  // point.
  return std::to_string(Major()) + FormatSettings.DecimalSeparator + std::to_string(Minor()) +
         std::to_string(Release());
}

void TCustomExifVersion::SetAsString(std::string_view value) {
  if (value.empty()) {
    Assign(nullptr);
    return;
  }
  std::size_t cursor = 0;
  const auto takeDigit = [&]() -> TExifVersionElement {
    if (cursor == value.size()) return 0;
    const char c = value[cursor];
    if (c < '0' || c > '9') throw ERangeError();
    ++cursor;
    return static_cast<TExifVersionElement>(c - '0');
  };
  SetMajor(takeDigit());
  // Example: "2.21" sets 2, skips the point, then sets 2 and 1; "3" alone sets 3, 0 and 0.
  if (cursor < value.size()) {
    ++cursor;  // the separator, whatever it is
    SetMinor(takeDigit());
    SetRelease(takeDigit());
  } else {
    SetMinor(0);
    SetRelease(0);
  }
}

void TCustomExifVersion::Assign(const TPersistent& source) {
  const auto* version = dynamic_cast<const TCustomExifVersion*>(&source);
  if (version == nullptr) {
    TPersistent::Assign(source);
  } else if (version->Major() == 0) {
    Assign(nullptr);
  } else {
    // Each element goes through its own setter, so each one is written in its own update bracket.
    SetMajor(version->Major());
    SetMinor(version->Minor());
    SetRelease(version->Release());
  }
}

void TCustomExifVersion::Assign(const TPersistent* source) {
  if (source == nullptr) {
    Section().Remove(FTagID);
  } else {
    Assign(*source);
  }
}

TExifVersion::TExifVersion(TCustomExifData* owner)
    : TCustomExifVersion(owner, TExifIfdKind::ikExif, tagids::ExifVersion) {}

TFlashPixVersion::TFlashPixVersion(TCustomExifData* owner)
    : TCustomExifVersion(owner, TExifIfdKind::ikExif, tagids::FlashPixVersion) {}

TGPSVersion::TGPSVersion(TCustomExifData* owner)
    : TCustomExifVersion(owner, TExifIfdKind::ikGps, tagids::GPSVersionID) {}

// GPS version numbers are stored as bytes at positions 0 to 2, with no digit offset.
TExifVersionElement TGPSVersion::ReadElement(int part) const { return Section().GetByteValue(TagID(), part, 0); }

void TGPSVersion::WriteElement(int part, TExifVersionElement value) {
  WriteElementByte(part, TExifDataType::dtByte, value, kNumberLayout);
}

}  // namespace vorlanth
