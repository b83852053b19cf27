// The text forms of a tag's value.
#include "metadata/core/exceptions.h"
#include "metadata/exif/element_text.h"
#include "metadata/exif/section.h"
#include "metadata/exif/tag.h"
#include "metadata/exif/tag_bytes.h"
#include "metadata/exif/value_text.h"
#include "platform/comma_text.h"
#include "platform/integer_text.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string ToHex(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text += kHexDigits[b >> 4];
    text += kHexDigits[b & 0x0F];
  }
  return text;
}

// One byte per pair of digits; from the first pair that is not two digits on,
// the bytes stay zero. A last lone digit is ignored.
std::vector<std::uint8_t> FromHex(std::string_view text) {
  std::vector<std::uint8_t> bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = HexDigitValue(text[2 * i]);
    const int low = HexDigitValue(text[2 * i + 1]);
    if (high < 0 || low < 0) break;
    bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return bytes;
}

}  // namespace

std::string TExifTag::AsString() const {
  if (FAsStringCache.empty() && FElementCount > 0) FAsStringCache = FormatValue();
  return FAsStringCache;
}

std::string TExifTag::FormatValue() const {
  // The last byte of an ASCII value is taken as its terminator, whatever it holds.
  if (FDataType == TExifDataType::dtAscii) return std::string(FData.begin(), FData.end() - 1);
  if (FDataType == TExifDataType::dtUndefined) return ToHex(FData);
  if (IsWideStringTag()) return Utf16ToUtf8(WideTagText(FData));
  const auto texts = ElementsToTexts(FDataType, FData);
  return texts.size() == 1 ? texts[0] : JoinCommaText(texts);
}

void TExifTag::SetAsString(std::string_view value) {
  if (value.empty()) {
    SetElementCount(0);
  } else if (FDataType == TExifDataType::dtAscii) {
    if (FSection != nullptr && FSection->EnforceASCII() && !ContainsOnlyAscii(value)) throw ENotOnlyASCIIError();
    UpdateData(TExifDataType::dtAscii, ElementCountOf(value.size() + 1), AsciiTagBytes(value));
  } else if (FDataType == TExifDataType::dtUndefined) {
    const auto bytes = FromHex(value);
    UpdateData(TExifDataType::dtUndefined, ElementCountOf(bytes.size()), bytes);
  } else if (IsWideStringTag()) {
    const auto bytes = WideTagBytes(Utf8ToUtf16(value));
    UpdateData(TExifDataType::dtByte, ElementCountOf(bytes.size()), bytes);
  } else {
    const auto items = SplitCommaText(value);
    UpdateData(FDataType, ElementCountOf(items.size()), TextsToElements(FDataType, items));
  }
  // Reads back as written, not as the value would be formatted.
  FAsStringCache = value;
}

}  // namespace vorlanth
