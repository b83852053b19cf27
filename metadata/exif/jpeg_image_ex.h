#pragma once

#include <memory>

#include "platform/jpeg_image.h"

namespace vorlanth {

class TExifData;

// A JPEG picture with its Exif metadata. Every load fills the container from
// the picture's bytes. While the container has not changed since, saving
// writes the loaded bytes unchanged; after a change it rewrites them with the
// container's present metadata, leaving the image data untouched.
class TJpegImageEx : public TJPEGImage {
 public:
  TJpegImageEx();
  ~TJpegImageEx() override;

  TExifData& ExifData() const { return *FExifData; }

  // Any change of the picture or of its metadata: the next save rewrites.
  void Changed(TObject* sender) override;
  void LoadFromStream(TStream& stream) override;
  void ReadData(TStream& stream) override;
  void SaveToStream(TStream& stream) override;

 private:
  void ReloadMetadata();
  void AttachToExifData();

  bool FChangedSinceLoad = false;
  std::unique_ptr<TExifData> FExifData;
};

}  // namespace vorlanth
