/*
 * Converts between the host-order bytes of TIFF number elements and their decimal texts. Load and
 * Store copy through memcpy, so a span at any alignment works, and both throw ERangeError when the
 * span is shorter than the type. The per-element functions choose a width and signedness for each
 * type. The list functions step through a value by ElementSize and apply the per-element functions
 * to each element.
 */
#include "metadata/exif/element_text.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "metadata/exif/value_text.h"
#include "platform/exceptions.h"
#include "platform/float_text.h"
#include "platform/integer_text.h"

namespace vorlanth {

namespace {

template <class T>
T Load(std::span<const std::uint8_t> element) {
  // Checked before memcpy so a short span is never read past its end.
  if (element.size() < sizeof(T)) throw ERangeError();
  T value{};
  std::memcpy(&value, element.data(), sizeof value);
  return value;
}

template <class T>
void Store(std::span<std::uint8_t> element, T value) {
  if (element.size() < sizeof(T)) throw ERangeError();
  std::memcpy(element.data(), &value, sizeof value);
}

// An integer item within minimum..maximum, stored in T's width.
template <class T>
void StoreChecked(std::span<std::uint8_t> element, std::int64_t value, std::int64_t minimum, std::int64_t maximum) {
  // The range is checked on the 64-bit number before narrowing, so 256 for a byte raises an error
  // instead of wrapping to 0.
  if (value < minimum || value > maximum) throw ERangeError();
  Store(element, static_cast<T>(value));
}

}  // namespace

std::string ElementToText(TExifDataType dataType, std::span<const std::uint8_t> element) {
  switch (dataType) {
    case TExifDataType::dtByte:
    case TExifDataType::dtAscii:
    case TExifDataType::dtUndefined:
      // ASCII and UNDEFINED elements read here as unsigned byte numbers, one per byte.
      return std::to_string(Load<std::uint8_t>(element));
    case TExifDataType::dtShort:
      return std::to_string(Load<std::uint16_t>(element));
    case TExifDataType::dtLong:
      return std::to_string(Load<std::uint32_t>(element));
    case TExifDataType::dtSByte:
      return std::to_string(Load<std::int8_t>(element));
    case TExifDataType::dtSShort:
      return std::to_string(Load<std::int16_t>(element));
    case TExifDataType::dtSLong:
    case TExifDataType::dtIfd:
      // IFD elements read as signed, the same way TextToElement stores them.
      return std::to_string(Load<std::int32_t>(element));
    case TExifDataType::dtRational:
    case TExifDataType::dtSRational:
      return RationalToStr(Load<TRationalValue>(element));
    case TExifDataType::dtFloat:
      return FloatToStr(Load<float>(element));
    case TExifDataType::dtDouble:
      return FloatToStr(Load<double>(element));
  }
  return {};
}

void TextToElement(TExifDataType dataType, std::string_view item, std::span<std::uint8_t> element) {
  switch (dataType) {
    case TExifDataType::dtByte:
    case TExifDataType::dtAscii:
    case TExifDataType::dtUndefined:
      return StoreChecked<std::uint8_t>(element, StrToInt(item), 0, 255);
    case TExifDataType::dtShort:
      return StoreChecked<std::uint16_t>(element, StrToInt(item), 0, 65535);
    case TExifDataType::dtLong:
      // A 64-bit parse lets values up to 4294967295 reach the range check instead of failing in
      // the parse.
      return StoreChecked<std::uint32_t>(element, StrToInt64(item), 0, 4294967295);
    case TExifDataType::dtSByte:
      return StoreChecked<std::int8_t>(element, StrToInt(item), -128, 127);
    case TExifDataType::dtSShort:
      return StoreChecked<std::int16_t>(element, StrToInt(item), -32768, 32767);
    case TExifDataType::dtSLong:
    case TExifDataType::dtIfd:
      return Store(element, StrToInt(item));
    case TExifDataType::dtRational:
    case TExifDataType::dtSRational:
      return Store(element, StrToRational(item));
    case TExifDataType::dtFloat: {
      const double value = StrToFloat(item);
      // A single cannot hold it; converting would be undefined.
      if (std::fabs(value) > std::numeric_limits<float>::max()) throw ERangeError();
      return Store(element, static_cast<float>(value));
    }
    case TExifDataType::dtDouble:
      // A double holds any parsed value, so no range check is needed.
      return Store(element, StrToFloat(item));
  }
  // Only type numbers outside 1 to 13 reach this point, since every named case returns.
  throw EConvertError("Data type " + std::to_string(static_cast<unsigned>(dataType)) + " holds no value");
}

std::vector<std::string> ElementsToTexts(TExifDataType dataType, std::span<const std::uint8_t> value) {
  const std::size_t width = ElementSize(dataType);
  std::vector<std::string> texts;
  // A zero width would never advance the loop, so unknown types yield no texts.
  if (width == 0) return texts;
  texts.reserve(value.size() / width);
  // Trailing bytes too few for a whole element are ignored: 7 bytes of SHORT give three texts.
  for (std::size_t i = 0; i + width <= value.size(); i += width) {
    texts.push_back(ElementToText(dataType, value.subspan(i, width)));
  }
  return texts;
}

std::vector<std::uint8_t> TextsToElements(TExifDataType dataType, const std::vector<std::string>& items) {
  const std::size_t width = ElementSize(dataType);
  // For an unknown type the width is 0, so the value is empty; TextToElement still runs on each
  // item and throws EConvertError, while an empty item list gives an empty value.
  std::vector<std::uint8_t> value(items.size() * width);
  for (std::size_t i = 0; i < items.size(); ++i) {
    TextToElement(dataType, items[i], std::span(value).subspan(i * width, width));
  }
  return value;
}

}  // namespace vorlanth
