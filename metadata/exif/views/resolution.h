#pragma once

#include <cstdint>
#include <string>

#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/rational.h"
#include "metadata/exif/section.h"
#include "metadata/xmp/xmp_known_schemas.h"
#include "platform/object.h"

namespace vorlanth {

class TCustomExifData;

// A view over a resolution of its container: an X and a Y fraction (element 0
// of two RATIONAL tags) and a unit (element 0 of a SHORT tag: 1 none,
// 2 inch, 3 centimetre). It holds no value of its own; each write is mirrored
// into the XMP packet under the container's update policy, unless the kind
// has no XMP counterpart.
class TCustomExifResolution : public TPersistent {
 public:
  TCustomExifResolution(const TCustomExifResolution&) = delete;
  TCustomExifResolution& operator=(const TCustomExifResolution&) = delete;

  // A missing fraction (0/0) when the tag is absent; writing it removes the tag.
  TRationalValue Horizontal() const;
  void SetHorizontal(TRationalValue value);
  TRationalValue Vertical() const;
  void SetVertical(TRationalValue value);
  // 2 (inch) when absent or outside 1..3. Always stored; 1 removes the XMP unit.
  std::uint16_t UnitCode() const;
  void SetUnitCode(std::uint16_t value);
  // True unless both fractions are there; the unit does not count.
  bool IsIncomplete() const;

  // Copies the values of any resolution through the accessors, so the tags
  // and XMP names of this kind are used; in one update bracket of the
  // container. An incomplete source removes all three tags and their XMP
  // properties. Any other class raises EConvertError.
  void Assign(const TPersistent& source) override;
  // Null stands for no source, as an incomplete one.
  void Assign(const TPersistent* source);

 protected:
  // Where a kind keeps its values.
  struct TResolutionTags {
    TExifIfdKind SectionKind;
    std::uint16_t XTagID = tagids::XResolution;
    std::uint16_t YTagID = tagids::YResolution;
    std::uint16_t UnitTagID = tagids::ResolutionUnit;
    TXMPSchemaKind SchemaKind = TXMPSchemaKind::skCustom;  // skCustom: no mirror
    std::string XName{}, YName{}, UnitName{};
  };

  // The owner's sections must exist already.
  TCustomExifResolution(TCustomExifData* owner, const TResolutionTags& tags);

 private:
  void SetFraction(std::uint16_t tagID, const std::string& xmpName, TRationalValue value);
  void AssignFrom(const TCustomExifResolution* source);

  TCustomExifData* FOwner;
  TExifSection* FSection;
  TResolutionTags FTags;
};

// The main image's resolution (IFD0), mirrored to the tiff schema.
class TImageResolution : public TCustomExifResolution {
 public:
  explicit TImageResolution(TCustomExifData* owner);
};

// The focal plane's resolution (Exif sub-directory), mirrored to the exif schema.
class TFocalPlaneResolution : public TCustomExifResolution {
 public:
  explicit TFocalPlaneResolution(TCustomExifData* owner);
};

// The thumbnail's resolution (IFD1); XMP has no counterpart.
class TThumbnailResolution : public TCustomExifResolution {
 public:
  explicit TThumbnailResolution(TCustomExifData* owner);
};

}  // namespace vorlanth
