#include <algorithm>
#include <exception>
#include <utility>

#include "platform/jpeg_codec.h"
#include "platform/jpeg_error_trap.h"

// libjpeg's message codes; they need its main header first.
#include <jerror.h>

namespace vorlanth {

namespace {

constexpr const char* kUnencodable = "Cannot encode the JPEG image";
constexpr std::size_t kFirstBlock = 64 * 1024;

// A libjpeg destination that collects the encoded bytes in a vector.
struct TByteSink : jpeg_destination_mgr {
  std::vector<std::uint8_t> Bytes;

  TByteSink() : jpeg_destination_mgr{} {
    init_destination = &Start;
    empty_output_buffer = &Extend;
    term_destination = &Finish;
  }

  static TByteSink& Of(j_compress_ptr info) { return *static_cast<TByteSink*>(info->dest); }

  // Doubles the buffer. No exception may leave a libjpeg callback, so a
  // failed allocation becomes libjpeg's own out-of-memory error.
  static void Grow(j_compress_ptr info) {
    TByteSink& sink = Of(info);
    const std::size_t used = sink.Bytes.size();
    bool grown = true;
    try {
      sink.Bytes.resize(std::max(kFirstBlock, used * 2));
    } catch (const std::exception&) {
      grown = false;
    }
    if (!grown) {
      info->err->msg_code = JERR_OUT_OF_MEMORY;
      info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    }
    sink.next_output_byte = sink.Bytes.data() + used;
    sink.free_in_buffer = sink.Bytes.size() - used;
  }

  static void Start(j_compress_ptr info) {
    Of(info).Bytes.clear();
    Grow(info);
  }

  // libjpeg calls this only when the whole buffer is full.
  static boolean Extend(j_compress_ptr info) {
    Grow(info);
    return TRUE;
  }

  static void Finish(j_compress_ptr info) {
    TByteSink& sink = Of(info);
    sink.Bytes.resize(sink.Bytes.size() - sink.free_in_buffer);
  }
};

// Destroyed even when creation fails half-way; destroying a zero-filled or
// failed object is safe in libjpeg.
struct TCompressInfo : jpeg_compress_struct {
  TCompressInfo() : jpeg_compress_struct{} {}
  ~TCompressInfo() { jpeg_destroy_compress(this); }
  TCompressInfo(const TCompressInfo&) = delete;
  TCompressInfo& operator=(const TCompressInfo&) = delete;
};

}  // namespace

std::vector<std::uint8_t> EncodeJPEG(const TBitmap& bitmap, int quality) {
  TJPEGErrorTrap trap;
  TByteSink sink;
  TCompressInfo info;
  trap.Attach(reinterpret_cast<j_common_ptr>(&info));
  trap.Run(kUnencodable, [&info, &sink, &bitmap, quality] {
    jpeg_create_compress(&info);
    info.dest = &sink;
    info.image_width = static_cast<JDIMENSION>(bitmap.Width());
    info.image_height = static_cast<JDIMENSION>(bitmap.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Optimal Huffman tables cost a second pass over a small picture and keep
    // thumbnails well inside the room an Exif block has for them.
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      // libjpeg only reads the row, but its interface is not const.
      JSAMPROW row = const_cast<std::uint8_t*>(bitmap.ScanLine(static_cast<int>(info.next_scanline)).data());
      jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
  });
  return std::move(sink.Bytes);
}

}  // namespace vorlanth
