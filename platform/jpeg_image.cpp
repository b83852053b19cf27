/*
 * Loads, saves, assigns and draws a TJPEGImage. Files and streams all reach ReadStream, which
 * takes the bytes, reads only the JPEG header for the size and drops held pixels. Saving goes
 * through JPEGBytes, which encodes taken-over pixels only when asked and keeps the result in
 * FData. Changed marks the image modified and calls OnChange after loads and assignments.
 */
#include "platform/jpeg_image.h"

#include <array>

#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/jpeg_codec.h"

namespace vorlanth {

void TJPEGImage::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, TFileMode::fmOpenRead);
  LoadFromStream(file);
}

void TJPEGImage::SaveToFile(const std::string& fileName) {
  TFileStream file(fileName, TFileMode::fmCreate);
  SaveToStream(file);
}

void TJPEGImage::LoadFromStream(TStream& stream) { ReadStream(stream.Remaining(), stream); }

void TJPEGImage::ReadStream(std::int64_t size, TStream& stream) {
  if (size < 0) throw EReadError();
  std::vector<std::uint8_t> scratch;
  // The view either lies on bytes outside scratch or on scratch itself; in the second case
  // scratch's buffer is moved rather than copied.
  const auto view = TakeBytes(stream, static_cast<std::size_t>(size), scratch);
  std::vector<std::uint8_t> bytes =
      view.data() == scratch.data() ? std::move(scratch) : std::vector<std::uint8_t>(view.begin(), view.end());
  // The header is read before any member is replaced, so EJPEGError leaves the image unchanged; no
  // bytes skip the read and give 0 x 0.
  const TJPEGSize header = bytes.empty() ? TJPEGSize{} : ReadJPEGSize(bytes);
  FData = std::move(bytes);
  FBitmap.reset();
  FWidth = header.Width;
  FHeight = header.Height;
  Changed(this);
}

void TJPEGImage::ReadData(TStream& stream) {
  std::array<std::uint8_t, 4> count{};
  stream.ReadBuffer(count.data(), count.size());
  // Little-endian: bytes 10 00 00 00 give 16. The top byte is widened to unsigned first, so
  // shifting it into bit 31 cannot overflow an int.
  const std::uint32_t size = count[0] | count[1] << 8 | count[2] << 16 | static_cast<std::uint32_t>(count[3]) << 24;
  ReadStream(size, stream);
}

void TJPEGImage::SaveToStream(TStream& stream) { stream.WriteBuffer(JPEGBytes()); }

std::span<const std::uint8_t> TJPEGImage::JPEGBytes() {
  // Encodes at most once until SetCompressionQuality clears FData; an empty bitmap gives no bytes.
  if (!FData && FBitmap && !FBitmap->Empty()) FData = EncodeJPEG(*FBitmap, FCompressionQuality);
  if (!FData) return {};
  return *FData;
}

bool TJPEGImage::Empty() const { return !FData && (!FBitmap || FBitmap->Empty()); }

void TJPEGImage::Changed(TObject*) {
  FModified = true;
  if (FOnChange) FOnChange(this);
}

void TJPEGImage::SetModified(bool value) {
  if (value) {
    Changed(this);
  } else {
    FModified = false;
  }
}

void TJPEGImage::Assign(const TPersistent& source) {
  // Takes copies of the bytes and pixels; the modified flag and OnChange handler stay this image's
  // own.
  if (const auto* image = dynamic_cast<const TJPEGImage*>(&source)) {
    FData = image->FData;
    FBitmap = image->FBitmap;
    FWidth = image->FWidth;
    FHeight = image->FHeight;
    FCompressionQuality = image->FCompressionQuality;
  } else if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
    FBitmap = *bitmap;
    FData.reset();
    FWidth = bitmap->Width();
    FHeight = bitmap->Height();
  } else {
    // Hands over to source.AssignTo, which raises EConvertError by default; Changed is not reached
    // then.
    TPersistent::Assign(source);
    return;
  }
  Changed(this);
}

void TJPEGImage::SetCompressionQuality(int quality) {
  if (quality < 1 || quality > 100) {
    throw ERangeError("JPEG compression quality " + std::to_string(quality) + " is outside 1 to 100");
  }
  if (quality == FCompressionQuality) return;
  FCompressionQuality = quality;
  // Bytes encoded from held pixels are re-encoded with the new setting.
  if (FBitmap) FData.reset();
}

void TJPEGImage::Draw(TBitmap& canvas) const {
  // A zero size covers an image holding no pixels or no bytes, so FData is decoded only when it
  // holds a picture.
  if (canvas.Empty() || FWidth == 0 || FHeight == 0) return;
  if (FBitmap) {
    canvas.StretchDraw(*FBitmap);
  } else {
    // The decoded bitmap is not kept; each call decodes the bytes again.
    canvas.StretchDraw(DecodeJPEG(*FData, canvas.Width(), canvas.Height()));
  }
}

}  // namespace vorlanth
