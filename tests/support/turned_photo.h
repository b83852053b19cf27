#pragma once

#include "metadata/exif/exif_data.h"
#include "platform/memory_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/samples.h"

namespace vorlanth::test {

// The sample photo with Exif, its Orientation set to 6 by the Exif writer:
// a photo a camera took upright, which viewers must turn.
inline Bytes TurnedPhoto() {
  TMemoryStream source;
  source.LoadFromFile(SamplePath("exif_only.jpg"));
  TExifData data;
  data.ReadJPEGMetadata(source);
  data.SetOrientation(TTiffOrientation::toRightTop);
  source.SetPosition(0);
  TMemoryStream turned;
  data.RewriteJPEG(source, turned);
  const auto bytes = turned.InPlaceBytes();
  return Bytes(bytes.begin(), bytes.end());
}

}  // namespace vorlanth::test
