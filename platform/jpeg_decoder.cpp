#include <string>

#include "platform/jpeg_codec.h"
#include "platform/jpeg_error_trap.h"

namespace vorlanth {

namespace {

constexpr const char* kInvalid = "Invalid JPEG image";
constexpr const char* kUndecodable = "Cannot decode the JPEG image";

// A libjpeg decompressor over bytes in memory, with its header read. The
// bytes must outlive it.
class TDecompressor {
 public:
  explicit TDecompressor(std::span<const std::uint8_t> bytes) {
    FTrap.Attach(reinterpret_cast<j_common_ptr>(&FInfo));
    FTrap.Run(kInvalid, [this, bytes] {
      jpeg_create_decompress(&FInfo);
      jpeg_mem_src(&FInfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
      jpeg_read_header(&FInfo, TRUE);
    });
  }

  jpeg_decompress_struct& Info() { return FInfo; }
  TJPEGErrorTrap& Trap() { return FTrap; }

 private:
  // Destroyed even when the constructor fails half-way; destroying a
  // zero-filled or failed object is safe in libjpeg.
  struct TInfo : jpeg_decompress_struct {
    TInfo() : jpeg_decompress_struct{} {}
    ~TInfo() { jpeg_destroy_decompress(this); }
    TInfo(const TInfo&) = delete;
    TInfo& operator=(const TInfo&) = delete;
  };

  TJPEGErrorTrap FTrap;
  TInfo FInfo;
};

}  // namespace

TJPEGSize ReadJPEGSize(std::span<const std::uint8_t> bytes) {
  TDecompressor decompressor(bytes);
  const auto& info = decompressor.Info();
  return {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
}

TBitmap DecodeJPEG(std::span<const std::uint8_t> bytes, int minWidth, int minHeight) {
  TDecompressor decompressor(bytes);
  jpeg_decompress_struct& info = decompressor.Info();
  // libjpeg's working memory grows with the picture (a progressive one keeps
  // all its coefficients), so the size is checked before decoding starts.
  if (std::int64_t{info.image_width} * info.image_height > kMaxBitmapPixels) {
    throw EJPEGError("JPEG image too large to decode (" + std::to_string(info.image_width) + " x " +
                     std::to_string(info.image_height) + " pixels)");
  }
  decompressor.Trap().Run(kUndecodable, [&info, minWidth, minHeight] {
    info.out_color_space = JCS_RGB;
    info.scale_denom = 8;
    for (info.scale_num = 1; info.scale_num < 8; ++info.scale_num) {
      jpeg_calc_output_dimensions(&info);
      if (info.output_width >= static_cast<unsigned>(minWidth) &&
          info.output_height >= static_cast<unsigned>(minHeight)) {
        break;
      }
    }
    jpeg_start_decompress(&info);
  });
  TBitmap pixels(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  decompressor.Trap().Run(kUndecodable, [&info, &pixels] {
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = pixels.ScanLine(static_cast<int>(info.output_scanline)).data();
      jpeg_read_scanlines(&info, &row, 1);
    }
  });
  return pixels;
}

}  // namespace vorlanth
