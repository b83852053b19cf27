// Loads arbitrary bytes as a JPEG image with Exif, changes its metadata
// twice over (the Exif cleared with the XMP kept, as the program does; one
// tag set, so that the block writer runs), saves, and loads the result
// again. Refusing the input, or a save refusing content that a JPEG segment
// or an Exif block cannot hold, is fine. A finding is any other exception,
// a saved file that does not load or lost the change, a second save of the
// same image that differs from the first, or an unchanged save of the
// reloaded file that differs from the bytes it was loaded from. A saved file
// may fail to load only where it still carries a second Exif or XMP segment
// of the input.

#include <cstdint>
#include <string>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/core/stream_helper.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/jpeg_image_ex.h"
#include "metadata/jpeg/segment_kind.h"
#include "metadata/jpeg/segment_parser.h"
#include "platform/jpeg_error.h"
#include "platform/memory_stream.h"

namespace {

using namespace vorlanth;
using Bytes = std::vector<std::uint8_t>;

const char* const kMake = "Vorlanth";

// Runs step; false when it refused its input with an error that input can cause.
template <class Step>
bool Tolerated(Step&& step) {
  try {
    step();
    return true;
  } catch (const EZylExifException&) {
  } catch (const EReadError&) {
  } catch (const EJPEGError&) {
  } catch (const EInvalidXMPPacket&) {
  }
  return false;
}

void Load(TJpegImageEx& image, const Bytes& bytes) {
  TMemoryStream stream(bytes);
  image.LoadFromStream(stream);
}

Bytes Saved(TJpegImageEx& image) {
  TMemoryStream stream;
  image.SaveToStream(stream);
  return stream.ReleaseBytes();
}

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Whether the JPEG holds more than one Exif or more than one XMP segment.
bool CarriesASecondBlock(const Bytes& jpeg) {
  int exif = 0;
  int xmp = 0;
  TReadOnlyMemoryStream stream(jpeg);
  Tolerated([&] {
    for (const auto& segment : EnumerateJPEGSegments(stream, {JPEGMarker::APP1})) {
      const TSegmentKind kind = IdentifySegment(segment->Marker(), segment->Data().Bytes()).Kind;
      exif += kind == TSegmentKind::skExif ? 1 : 0;
      xmp += kind == TSegmentKind::skXMP ? 1 : 0;
    }
  });
  return exif > 1 || xmp > 1;
}

// Changes a freshly loaded image, saves it twice and checks what the saved
// file gives when it is loaded again.
template <class Change>
void RoundTrip(const Bytes& input, Change&& change, bool expectMake) {
  TJpegImageEx image;
  if (!Tolerated([&] { Load(image, input); })) return;
  Bytes saved;
  if (!Tolerated([&] {
        change(image.ExifData());
        saved = Saved(image);
      })) {
    return;
  }
  Require(Saved(image) == saved);

  TJpegImageEx reloaded;
  if (CarriesASecondBlock(input)) {
    // The rewrite replaces the first Exif and XMP segments only; a second
    // one of the input, copied as it was, now comes first and may be refused
    // as it would have been in the input.
    if (!Tolerated([&] { Load(reloaded, saved); })) return;
  } else {
    Load(reloaded, saved);  // anything the library wrote must load again
  }
  if (expectMake) Require(reloaded.ExifData().CameraMake() == kMake);
  Require(Saved(reloaded) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes input(data, data + size);
  RoundTrip(
      input, [](TExifData& exif) { exif.Clear(false); }, false);
  RoundTrip(
      input, [](TExifData& exif) { exif.SetCameraMake(kMake); }, true);
  return 0;
}
