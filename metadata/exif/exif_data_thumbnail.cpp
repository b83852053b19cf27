// The thumbnail that a full container owns beside its tags.
#include "metadata/exif/exif_data.h"
#include "metadata/exif/tag_ids.h"
#include "metadata/exif/thumbnail_scaling.h"
#include "platform/jpeg_image.h"

namespace vorlanth {

namespace {

// The bounds StandardizeThumbnail checks against; a thumbnail is scaled only when it exceeds one
// of them, and both are passed to the scaler as the target size.
constexpr int kStandardThumbnailWidth = 160;
constexpr int kStandardThumbnailHeight = 120;

}  // namespace

// Counts as empty when the base container is empty and the thumbnail is absent or holds no image,
// so an image created by Thumbnail() and never filled does not make the container non-empty.
bool TExifData::IsEmpty() const { return TCustomExifData::IsEmpty() && (!FThumbnail || FThumbnail->Empty()); }

void TExifData::Clear(bool includeXMP) {
  FThumbnail.reset();
  TCustomExifData::Clear(includeXMP);
}

// Created on first access, and its change hook is set only here, so edits to the image reach
// ThumbnailChanged.
TJPEGImage& TExifData::Thumbnail() {
  if (!FThumbnail) {
    FThumbnail = std::make_unique<TJPEGImage>();
    FThumbnail->SetOnChange([this](TObject* sender) { ThumbnailChanged(sender); });
  }
  return *FThumbnail;
}

void TExifData::SetThumbnail(const TJPEGImage* value) {
  if (value == nullptr) {
    FThumbnail.reset();
  } else {
    // Goes through Thumbnail() so that a newly created image also gets the change hook before it
    // is filled.
    Thumbnail().Assign(*value);
  }
}

void TExifData::ThumbnailChanged(TObject* sender) {
  // Every report reaches the container's listeners first, whatever the sender.
  Changed(nullptr);
  if (FThumbnail == nullptr || sender != FThumbnail.get()) return;
  TExifSection& section = Sections(TExifIfdKind::ikThumbnail);
  // The size tags are refreshed only in a thumbnail directory that already has at least one of
  // them; if only one is there, both are written.
  if (section.Find(tagids::ImageWidth) == nullptr && section.Find(tagids::ImageHeight) == nullptr) return;
  section.SetWordValue(tagids::ImageWidth, 0, static_cast<std::uint16_t>(FThumbnail->Width()));
  section.SetWordValue(tagids::ImageHeight, 0, static_cast<std::uint16_t>(FThumbnail->Height()));
}

void TExifData::StandardizeThumbnail() {
  if (!FThumbnail) return;
  // Either bound suffices: 200x100 is scaled because of its width, and 160x120 is left alone.
  // Source and target are the same image, so it is scaled in place.
  if (FThumbnail->Width() > kStandardThumbnailWidth || FThumbnail->Height() > kStandardThumbnailHeight) {
    CreateScaledJPEG(*FThumbnail, *FThumbnail, kStandardThumbnailWidth, kStandardThumbnailHeight);
  }
}

}  // namespace vorlanth
