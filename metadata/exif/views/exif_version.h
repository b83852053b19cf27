#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "metadata/exif/section.h"
#include "platform/object.h"

namespace vorlanth {

class TCustomExifData;

// One element of a version number, 0..9.
using TExifVersionElement = std::uint8_t;

// A view over a four-byte version tag of its container; it holds no value of
// its own and reads and writes the tag on every access. This base reads the
// Exif layout of four ASCII digits ("0220" is 2.2.0): the major number's
// tens digit comes first and is never read or written.
//
// A version written while its tag is absent creates the tag in the full
// standard layout ("0000", or four zero numbers for the GPS kind) before the
// element goes in, so a new tag is never shorter than other readers expect.
class TCustomExifVersion : public TPersistent {
 public:
  TCustomExifVersion(const TCustomExifVersion&) = delete;
  TCustomExifVersion& operator=(const TCustomExifVersion&) = delete;

  TExifIfdKind SectionKind() const { return FSectionKind; }
  std::uint16_t TagID() const { return FTagID; }

  // An absent tag or element reads 0. Writing raises ERangeError above 9.
  TExifVersionElement Major() const { return ReadElement(0); }
  void SetMajor(TExifVersionElement value) { SetElement(0, value); }
  TExifVersionElement Minor() const { return ReadElement(1); }
  void SetMinor(TExifVersionElement value) { SetElement(1, value); }
  TExifVersionElement Release() const { return ReadElement(2); }
  void SetRelease(TExifVersionElement value) { SetElement(2, value); }

  // Major, the locale's decimal separator, minor and release ("2.21"); empty
  // while Major is 0.
  std::string AsString() const;
  // The first character is the major digit; when more follows, one character
  // of any kind, then the minor and the release digit; missing digits are 0.
  // Each element is written as soon as it is read, so a character that should
  // be a digit and is not raises ERangeError after the elements before it are
  // stored. The empty text removes the tag.
  void SetAsString(std::string_view value);

  // Copies the source's elements through the accessors of both sides, so the
  // digit and the number layouts convert into each other. A source whose
  // Major is 0 removes the tag; any other class raises EConvertError.
  void Assign(const TPersistent& source) override;
  // Null stands for no source: the tag is removed.
  void Assign(const TPersistent* source);

 protected:
  TCustomExifVersion(TCustomExifData* owner, TExifIfdKind sectionKind, std::uint16_t tagID);

  TExifSection& Section() const;
  // part: 0 major, 1 minor, 2 release; value already checked.
  virtual TExifVersionElement ReadElement(int part) const;
  virtual void WriteElement(int part, TExifVersionElement value);
  // Stores value as element position of the tag in type; an absent tag is
  // first created as layout. Reports one change.
  void WriteElementByte(int position, TExifDataType type, std::uint8_t value,
                        const std::array<std::uint8_t, 4>& layout);

 private:
  void SetElement(int part, TExifVersionElement value);

  TCustomExifData* FOwner;
  TExifIfdKind FSectionKind;
  std::uint16_t FTagID;
};

// The ExifVersion tag of the Exif sub-directory.
class TExifVersion : public TCustomExifVersion {
 public:
  explicit TExifVersion(TCustomExifData* owner);
};

// The FlashpixVersion tag of the Exif sub-directory.
class TFlashPixVersion : public TCustomExifVersion {
 public:
  explicit TFlashPixVersion(TCustomExifData* owner);
};

// GPSVersionID: four numbers (2, 2, 0, 0 is 2.2.0.0), of which the first
// three are the elements.
class TGPSVersion : public TCustomExifVersion {
 public:
  explicit TGPSVersion(TCustomExifData* owner);

 protected:
  TExifVersionElement ReadElement(int part) const override;
  void WriteElement(int part, TExifVersionElement value) override;
};

}  // namespace vorlanth
