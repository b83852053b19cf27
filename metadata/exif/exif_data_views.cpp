// The container's views: made once with the container as owner, freed with it.
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/views/exif_version.h"
#include "metadata/exif/views/flash_info.h"
#include "metadata/exif/views/gps_coordinate.h"
#include "metadata/exif/views/iso_speed_ratings.h"
#include "metadata/exif/views/resolution.h"

namespace vorlanth {

// Each view is built with this container as owner. Latitude and destination latitude share one
// class and differ only in the tag id they are given, and likewise for longitude.
void TCustomExifData::CreateTagViews() {
  FExifVersion = std::make_unique<TExifVersion>(this);
  FFlashPixVersion = std::make_unique<TFlashPixVersion>(this);
  FGPSVersion = std::make_unique<TGPSVersion>(this);
  FGPSLatitude = std::make_unique<TGPSLatitude>(this, tagids::GPSLatitude);
  FGPSLongitude = std::make_unique<TGPSLongitude>(this, tagids::GPSLongitude);
  FGPSDestLatitude = std::make_unique<TGPSLatitude>(this, tagids::GPSDestLatitude);
  FGPSDestLongitude = std::make_unique<TGPSLongitude>(this, tagids::GPSDestLongitude);
}

// These views are built from the owner alone, with no tag id.
void TCustomExifData::CreateSectionViews() {
  FFlash = std::make_unique<TExifFlashInfo>(this);
  FFocalPlaneResolution = std::make_unique<TFocalPlaneResolution>(this);
  FISOSpeedRatings = std::make_unique<TISOSpeedRatings>(this);
  FResolution = std::make_unique<TImageResolution>(this);
  FThumbnailResolution = std::make_unique<TThumbnailResolution>(this);
}

// The getters dereference without a check, so CreateTagViews and CreateSectionViews must have run
// before any of them is called. Each returns the same object for the container's life.
TCustomExifResolution& TCustomExifData::Resolution() const { return *FResolution; }
// Setters copy the value into the existing view with Assign rather than replacing it, so
// references handed out by the getters stay valid after a set.
void TCustomExifData::SetResolution(const TCustomExifResolution* value) { FResolution->Assign(value); }

TExifVersion& TCustomExifData::ExifVersion() const { return *FExifVersion; }
void TCustomExifData::SetExifVersion(const TCustomExifVersion* value) { FExifVersion->Assign(value); }

TExifFlashInfo& TCustomExifData::Flash() const { return *FFlash; }
void TCustomExifData::SetFlash(const TExifFlashInfo* value) { FFlash->Assign(value); }

TFlashPixVersion& TCustomExifData::FlashPixVersion() const { return *FFlashPixVersion; }
void TCustomExifData::SetFlashPixVersion(const TCustomExifVersion* value) { FFlashPixVersion->Assign(value); }

TCustomExifResolution& TCustomExifData::FocalPlaneResolution() const { return *FFocalPlaneResolution; }
void TCustomExifData::SetFocalPlaneResolution(const TCustomExifResolution* value) {
  FFocalPlaneResolution->Assign(value);
}

TISOSpeedRatings& TCustomExifData::ISOSpeedRatings() const { return *FISOSpeedRatings; }
void TCustomExifData::SetISOSpeedRatings(const TISOSpeedRatings* value) {
  // Passing the object returned by ISOSpeedRatings() back in does nothing.
  if (value != FISOSpeedRatings.get()) FISOSpeedRatings->Assign(value);
}

TGPSVersion& TCustomExifData::GPSVersion() const { return *FGPSVersion; }
void TCustomExifData::SetGPSVersion(const TCustomExifVersion* value) { FGPSVersion->Assign(value); }

TGPSLatitude& TCustomExifData::GPSLatitude() const { return *FGPSLatitude; }
// Any TGPSLatitude can be passed, including the destination view, since both are the same class.
void TCustomExifData::SetGPSLatitude(const TGPSLatitude* value) { FGPSLatitude->Assign(value); }

TGPSLongitude& TCustomExifData::GPSLongitude() const { return *FGPSLongitude; }
void TCustomExifData::SetGPSLongitude(const TGPSLongitude* value) { FGPSLongitude->Assign(value); }

TGPSLatitude& TCustomExifData::GPSDestLatitude() const { return *FGPSDestLatitude; }
// Shares its class with GPSLatitude, so the current position can be copied into the destination
// through this setter.
void TCustomExifData::SetGPSDestLatitude(const TGPSLatitude* value) { FGPSDestLatitude->Assign(value); }

TGPSLongitude& TCustomExifData::GPSDestLongitude() const { return *FGPSDestLongitude; }
void TCustomExifData::SetGPSDestLongitude(const TGPSLongitude* value) { FGPSDestLongitude->Assign(value); }

TCustomExifResolution& TCustomExifData::ThumbnailResolution() const { return *FThumbnailResolution; }
// A separate view from Resolution, built for the thumbnail; setting one leaves the other
// unchanged.
void TCustomExifData::SetThumbnailResolution(const TCustomExifResolution* value) {
  FThumbnailResolution->Assign(value);
}

}  // namespace vorlanth
