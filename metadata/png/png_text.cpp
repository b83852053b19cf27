/*
 * Pulls the text out of PNG text chunks, inflating it when compressed, and the bytes out of
 * hexadecimal raw profiles. RawProfileBytes and RawExifProfileTiff decode the text that
 * ReadPNGText gives, and Inflated caps every unpacked text at maxText.
 */
#include "metadata/png/png_text.h"

#include <algorithm>

#include "metadata/jpeg/segment_kind.h"
#include "platform/inflate.h"
#include "platform/integer_text.h"

namespace vorlanth {

namespace {

constexpr std::uint8_t kDeflateMethod = 0;

std::string Inflated(std::uint8_t method, std::span<const std::uint8_t> compressed, std::size_t maxText) {
  // Only method 0 is accepted; any other byte throws before anything is inflated.
  if (method != kDeflateMethod) throw EZDecompressionError("compressed text uses a method other than deflate");
  const std::vector<std::uint8_t> text = InflateZlib(compressed, maxText);
  return std::string(text.begin(), text.end());
}

}  // namespace

// tEXt: keyword, NUL, text. zTXt: keyword, NUL, method, compressed text.
// iTXt: keyword, NUL, compressed flag, method, language, NUL, translated
// keyword, NUL, text.
std::optional<std::string> ReadPNGText(const std::string& type, std::span<const std::uint8_t> data,
                                       std::size_t maxText) {
  auto at = std::find(data.begin(), data.end(), 0);
  if (at == data.end()) return std::nullopt;
  ++at;
  if (type == "zTXt") {
    if (at == data.end()) return std::nullopt;
    return Inflated(*at, std::span(at + 1, data.end()), maxText);
  }
  // iTXt needs its flag and method bytes, then skips the language and translated keyword, each
  // ended by NUL. The method byte is used only when the flag is nonzero.
  if (type == "iTXt") {
    if (data.end() - at < 2) return std::nullopt;
    const bool compressed = at[0] != 0;
    const std::uint8_t method = at[1];
    at += 2;
    for (int field = 0; field < 2; ++field) {
      at = std::find(at, data.end(), 0);
      if (at == data.end()) return std::nullopt;
      ++at;
    }
    if (compressed) return Inflated(method, std::span(at, data.end()), maxText);
  }
  // tEXt, an uncompressed iTXt and any other type give the remaining bytes as they are.
  return std::string(at, data.end());
}

std::vector<std::uint8_t> RawProfileBytes(const std::string& text) {
  std::size_t at = 0;
  // Skips to the third newline. In "\nxmp\n 2\n3c3f" the newlines at 0, 4 and 7 are found in turn
  // and decoding starts at 7, giving 0x3C, 0x3F. With fewer than three newlines nothing is
  // decoded.
  for (int line = 0; line < 3 && at != std::string::npos; ++line) at = text.find('\n', at + (line ? 1 : 0));
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (std::size_t k = at == std::string::npos ? text.size() : at; k < text.size(); ++k) {
    const int digit = HexDigitValue(text[k]);
    // Non-hex characters are skipped, so digits pair up across line breaks; a last unpaired digit
    // is dropped.
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
      high = -1;
    }
  }
  return bytes;
}

std::vector<std::uint8_t> RawExifProfileTiff(const std::string& text) {
  std::vector<std::uint8_t> bytes = RawProfileBytes(text);
  const std::size_t signature = ExifSignatureSize(bytes).value_or(0);
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(signature));
  return bytes;
}

}  // namespace vorlanth
