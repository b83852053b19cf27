#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/exif/data_type.h"

namespace vorlanth {

// The text of one element of a number type (every type with an element size
// but ASCII and UNDEFINED, which a tag shows as a whole): unsigned or signed
// decimal, a fraction, or a float in the general format.
// element holds ElementSize(dataType) bytes in host order.
std::string ElementToText(TExifDataType dataType, std::span<const std::uint8_t> element);

// Stores the number that item names into element, ElementSize(dataType) bytes
// in host order. EConvertError when item is not a number, ERangeError when the
// number does not fit the type.
void TextToElement(TExifDataType dataType, std::string_view item, std::span<std::uint8_t> element);

// Every element of value, one text each.
std::vector<std::string> ElementsToTexts(TExifDataType dataType, std::span<const std::uint8_t> value);
// The value that holds one element per item, converted as TextToElement does.
std::vector<std::uint8_t> TextsToElements(TExifDataType dataType, const std::vector<std::string>& items);

}  // namespace vorlanth
