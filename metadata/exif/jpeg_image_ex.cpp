#include "metadata/exif/jpeg_image_ex.h"

#include "metadata/exif/exif_data.h"
#include "platform/memory_stream.h"
#include "platform/scope_guard.h"

namespace vorlanth {

TJpegImageEx::TJpegImageEx() : FExifData(std::make_unique<TExifData>()) { AttachToExifData(); }

TJpegImageEx::~TJpegImageEx() = default;

void TJpegImageEx::AttachToExifData() {
  FExifData->SetOnChange([this](TObject* sender) { Changed(sender); });
}

void TJpegImageEx::Changed(TObject* sender) {
  FChangedSinceLoad = true;
  TJPEGImage::Changed(sender);
}

void TJpegImageEx::LoadFromStream(TStream& stream) {
  TJPEGImage::LoadFromStream(stream);
  ReloadMetadata();
}

void TJpegImageEx::ReadData(TStream& stream) {
  TJPEGImage::ReadData(stream);
  ReloadMetadata();
}

void TJpegImageEx::ReloadMetadata() {
  if (Empty()) {
    FExifData->Clear(true);
  } else {
    TReadOnlyMemoryStream bytes(JPEGBytes());
    FExifData->ReadJPEGMetadata(bytes);
  }
  FChangedSinceLoad = false;
}

void TJpegImageEx::SaveToStream(TStream& stream) {
  if (!FChangedSinceLoad || Empty()) {
    TJPEGImage::SaveToStream(stream);
    return;
  }
  TReadOnlyMemoryStream source(JPEGBytes());
  // The rewrite refreshes the pixel dimensions in the container; that is no
  // change of this picture, so the container reports to no one meanwhile.
  FExifData->SetOnChange(nullptr);
  TScopeGuard reattach([this] { AttachToExifData(); });
  FExifData->RewriteJPEG(source, stream);
}

}  // namespace vorlanth
