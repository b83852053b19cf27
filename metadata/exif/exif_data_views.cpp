// The container's views: made once with the container as owner, freed with it.
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"

namespace vorlanth {

void TCustomExifData::CreateTagViews() {
  FExifVersion = std::make_unique<TExifVersion>(this);
  FFlashPixVersion = std::make_unique<TFlashPixVersion>(this);
  FGPSVersion = std::make_unique<TGPSVersion>(this);
  FGPSLatitude = std::make_unique<TGPSLatitude>(this, tagids::GPSLatitude);
  FGPSLongitude = std::make_unique<TGPSLongitude>(this, tagids::GPSLongitude);
  FGPSDestLatitude = std::make_unique<TGPSLatitude>(this, tagids::GPSDestLatitude);
  FGPSDestLongitude = std::make_unique<TGPSLongitude>(this, tagids::GPSDestLongitude);
}

void TCustomExifData::CreateSectionViews() {
  FFlash = std::make_unique<TExifFlashInfo>(this);
  FFocalPlaneResolution = std::make_unique<TFocalPlaneResolution>(this);
  FISOSpeedRatings = std::make_unique<TISOSpeedRatings>(this);
  FResolution = std::make_unique<TImageResolution>(this);
  FThumbnailResolution = std::make_unique<TThumbnailResolution>(this);
}

void TCustomExifData::SetISOSpeedRatings(const TISOSpeedRatings* value) {
  if (value != FISOSpeedRatings.get()) FISOSpeedRatings->Assign(value);
}

}  // namespace vorlanth
