#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/object.h"
#include "platform/stream.h"

namespace vorlanth {

// A JPEG picture kept as the bytes of its file; pixels are decoded or encoded
// only when asked. It holds JPEG bytes (zero of them is allowed), or pixels
// taken over from a bitmap, or nothing. Errors of the JPEG data raise
// EJPEGError; errors of the streams pass through.
class TJPEGImage : public TPersistent {
 public:
  static constexpr int kDefaultCompressionQuality = 90;

  TJPEGImage() = default;
  TJPEGImage(const TJPEGImage&) = delete;
  TJPEGImage& operator=(const TJPEGImage&) = delete;

  // Opens the file for reading (others may still read and write it) and
  // reads it with LoadFromStream; the file is closed again before returning.
  void LoadFromFile(const std::string& fileName);
  // Creates the file, replacing an existing one, and writes it with SaveToStream.
  void SaveToFile(const std::string& fileName);

  // Takes over all bytes from the stream's position to its end.
  virtual void LoadFromStream(TStream& stream);
  // Takes over exactly size bytes from the stream's position; EReadError
  // when the stream holds fewer, before anything is allocated for them. The
  // header is read for the picture size: data that is not JPEG raises
  // EJPEGError and leaves the image as it was. Zero bytes are accepted as a
  // picture of 0 x 0 pixels. Ends with Changed.
  void ReadStream(std::int64_t size, TStream& stream);
  // The persisted form: a 32-bit little-endian byte count, then those bytes,
  // read as by ReadStream.
  virtual void ReadData(TStream& stream);
  // Writes the held JPEG bytes unchanged. Pixels taken over from a bitmap are
  // first encoded with the present quality setting; the encoded bytes are
  // kept until the setting changes.
  virtual void SaveToStream(TStream& stream);
  // The bytes SaveToStream writes, to be read where they lie; valid until
  // the image changes.
  std::span<const std::uint8_t> JPEGBytes();

  // True when the image holds neither JPEG bytes nor a non-empty bitmap.
  bool Empty() const;
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Called after every change of the picture, loading included: marks the
  // image modified and calls OnChange with the image as sender.
  virtual void Changed(TObject* sender);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }
  bool Modified() const { return FModified; }
  // Setting true reports a change through Changed; false only clears the flag.
  void SetModified(bool value);

  // From another TJPEGImage: its bytes or pixels, its size and its quality
  // setting. From a TBitmap: its pixels, dropping the bytes. Ends with Changed.
  // Any other source raises EConvertError.
  void Assign(const TPersistent& source) override;

  // 1 to 100, used by the next encoding; ERangeError outside. Not a change
  // of the picture, so Changed is not called.
  int CompressionQuality() const { return FCompressionQuality; }
  void SetCompressionQuality(int quality);

  // Draws the picture stretched over the whole canvas. JPEG bytes are decoded
  // at a reduced size near the canvas's where libjpeg can, then averaged down
  // to it. A picture or canvas without pixels leaves the canvas as it is.
  void Draw(TBitmap& canvas) const;

 private:
  std::optional<std::vector<std::uint8_t>> FData;
  // Pixels taken over from a bitmap; FData, when present with it, is their encoding.
  std::optional<TBitmap> FBitmap;
  int FWidth = 0;
  int FHeight = 0;
  int FCompressionQuality = kDefaultCompressionQuality;
  bool FModified = false;
  TNotifyEvent FOnChange;
};

}  // namespace vorlanth
