// Feeds arbitrary bytes to the JPEG metadata loader and, behind an Exif
// header, to the Exif block reader. Refusing the input with one of the
// reader's errors is fine; any other exception, a load that reports a change
// from inside its bracket, a load that leaves the container marked modified,
// or a section out of order, is a finding.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/jpeg/segment_kind.h"
#include "platform/jpeg_error.h"
#include "platform/memory_stream.h"

namespace {

using namespace vorlanth;

void Check(TExifData& data) {
  if (data.Modified()) std::abort();
  for (const TExifSection* section : data) {
    std::uint16_t last = 0;
    for (const TExifTag* tag : *section) {
      if (tag->ID() < last || tag->Data().size() != tag->DataSize()) std::abort();
      last = tag->ID();
      tag->AsString();
    }
  }
}

// Runs a load; the errors that input can cause are expected.
template <class Load>
void Expect(TExifData& data, Load&& load) {
  try {
    load();
  } catch (const EZylExifException&) {
  } catch (const EReadError&) {
  } catch (const EJPEGError&) {
  } catch (const EInvalidXMPPacket&) {
  }
  Check(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TExifData exif;
  int changes = 0;
  exif.SetOnChange([&](TObject*) { ++changes; });

  TMemoryStream jpeg(std::vector<std::uint8_t>(data, data + size));
  Expect(exif, [&] { exif.ReadJPEGMetadata(jpeg); });
  if (changes != 0) std::abort();

  std::vector<std::uint8_t> block(ExifHeader.begin(), ExifHeader.end());
  block.insert(block.end(), data, data + size);
  TMemoryStream stream(std::move(block));
  Expect(exif, [&] { exif.LoadFromStream(stream); });
  return 0;
}
