#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/object.h"

namespace vorlanth {

class TCustomExifData;

// A view over a GPS coordinate of its container: a value tag of up to three
// RATIONALs (degrees, minutes, seconds) and, one ID below it, an ASCII
// reference tag whose first character is the letter (N/S or E/W; not
// checked). Both live in the GPS sub-directory. The coordinate is mirrored as
// its XMP text to the exif property of the value tag's name.
class TGPSCoordinate : public TPersistent {
 public:
  TGPSCoordinate(const TGPSCoordinate&) = delete;
  TGPSCoordinate& operator=(const TGPSCoordinate&) = delete;

  std::uint16_t ValueTagID() const { return FValueTagID; }
  std::uint16_t RefTagID() const { return FRefTagID; }
  std::string_view XMPName() const { return FXMPName; }

  // XMP's GPSCoordinate form: "35,40,25N" when the degrees, minutes and
  // seconds are whole ("35,40N" without seconds), else "35,40.4275N", the
  // minutes with their fraction to 1/10000 (always with a point). The whole
  // reference text ends it. Empty while the degrees or the minutes are missing.
  std::string XMPText() const;

  // The reference tag's first character upper-cased (a..z only), or none
  // when the tag is absent, not ASCII or holds no character.
  std::optional<char> RefLetter() const;
  // Writes the letter upper-cased; none removes the tag and the XMP property.
  // While the coordinate has an XMP text, that text is mirrored with its
  // trailing letters replaced by the new one. A letter above 127 raises
  // ENotOnlyASCIIError while the container enforces ASCII.
  void SetRefLetter(std::optional<char> letter);

  // Copies the coordinate of a source of the same kind (latitude or
  // longitude), in one update bracket of the container: the value tag with
  // its type and count, then the reference letter (none when the source has
  // none). A source without a value tag removes both tags and the XMP
  // property. Another kind or class raises EConvertError.
  void Assign(const TPersistent& source) override;
  // Null stands for no source: both tags and the XMP property are removed.
  void Assign(const TPersistent* source);

 protected:
  TGPSCoordinate(TCustomExifData* owner, std::uint16_t valueTagID);
  // Whether source is of this view's kind.
  virtual bool IsSameKind(const TPersistent& source) const = 0;

 private:
  void Clear();
  void AssignFrom(const TGPSCoordinate& source);

  TCustomExifData* FOwner;
  std::uint16_t FRefTagID;
  std::uint16_t FValueTagID;
  std::string_view FXMPName;
};

// Accepts only latitudes, so a longitude is never copied into it.
class TGPSLatitude : public TGPSCoordinate {
 public:
  TGPSLatitude(TCustomExifData* owner, std::uint16_t valueTagID) : TGPSCoordinate(owner, valueTagID) {}

 protected:
  bool IsSameKind(const TPersistent& source) const override;
};

// Accepts only longitudes.
class TGPSLongitude : public TGPSCoordinate {
 public:
  TGPSLongitude(TCustomExifData* owner, std::uint16_t valueTagID) : TGPSCoordinate(owner, valueTagID) {}

 protected:
  bool IsSameKind(const TPersistent& source) const override;
};

}  // namespace vorlanth
