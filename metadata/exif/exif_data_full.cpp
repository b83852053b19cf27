// What the full container adds to the core besides its thumbnail: copying,
// padding removal, writing its block and component streaming.
#include "metadata/exif/exif_block_writer.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/update_bracket.h"
#include "platform/filer.h"
#include "platform/jpeg_image.h"

namespace vorlanth {

// Anything that is not a container goes to the inherited Assign.
void TExifData::Assign(const TPersistent& source) {
  const auto* data = dynamic_cast<const TCustomExifData*>(&source);
  if (data == nullptr) {
    TCustomExifData::Assign(source);
    return;
  }
  // All five sections are copied, empty ones too, so tags left over from before are replaced; the
  // bracket makes the edits report at most once.
  InUpdateBracket(this, [&] {
    for (int kind = static_cast<int>(TExifIfdKind::ikPrimary); kind <= static_cast<int>(TExifIfdKind::ikThumbnail);
         ++kind) {
      Sections(static_cast<TExifIfdKind>(kind)).Assign(data->Sections(static_cast<TExifIfdKind>(kind)));
    }
    if (const auto* full = dynamic_cast<const TExifData*>(data)) {
      // SetThumbnail with a null pointer frees ours, so a source without a thumbnail leaves none
      // here.
      SetThumbnail(full->FThumbnail.get());
    } else if (Sections(TExifIfdKind::ikThumbnail).Count() == 0) {
      FThumbnail.reset();
    }
  });
}

void TExifData::Assign(const TPersistent* source) {
  if (source == nullptr) {
    Clear(true);
  } else {
    Assign(*source);
  }
}

void TExifData::RemovePaddingTags() {
  // The enumerator skips empty sections, which hold no padding tag.
  for (TExifSection* section : *this) section->RemovePaddingTag();
}

void TExifData::SaveToStream(TStream& stream) { TExifBlockWriter(*this).SaveToStream(stream); }

void TExifData::DefineProperties(TFiler& filer) {
  // The last argument, !IsEmpty(), tells the filer whether the property holds data to store.
  filer.DefineBinaryProperty(
      "Data", [this](TStream& stream) { LoadFromStream(stream); }, [this](TStream& stream) { SaveToStream(stream); },
      !IsEmpty());
}

}  // namespace vorlanth
