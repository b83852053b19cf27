#pragma once

#include <string>

#include "platform/object.h"

namespace vorlanth {

class TCustomExifData;

// A view over the ISOSpeedRatings tag of its container's Exif sub-directory:
// any number of SHORT ratings, mirrored as the ordered array
// exif:ISOSpeedRatings. A tag of another type counts as absent.
class TISOSpeedRatings : public TPersistent {
 public:
  explicit TISOSpeedRatings(TCustomExifData* owner) : FOwner(owner) {}
  TISOSpeedRatings(const TISOSpeedRatings&) = delete;
  TISOSpeedRatings& operator=(const TISOSpeedRatings&) = delete;

  // The ratings in decimal, separated by commas ("100,200"); empty when absent.
  std::string AsString() const;

  // Copies the source's ratings into a SHORT tag; a source without SHORT
  // ratings removes the tag and its XMP property. Any other class raises
  // EConvertError.
  void Assign(const TPersistent& source) override;
  // Null stands for no source: the tag and its XMP property are removed.
  void Assign(const TPersistent* source);

 private:
  void Clear();
  void AssignFrom(const TISOSpeedRatings& source);

  TCustomExifData* FOwner;
};

}  // namespace vorlanth
