#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace vorlanth {

// The TIFF field type of a tag. Files may carry any 16-bit number here, so
// values outside the named ones are valid values of the type.
enum class TExifDataType : std::uint16_t {
  dtByte = 1,
  dtAscii = 2,
  dtShort = 3,
  dtLong = 4,
  dtRational = 5,
  dtSByte = 6,
  dtUndefined = 7,
  dtSShort = 8,
  dtSLong = 9,
  dtSRational = 10,
  dtFloat = 11,
  dtDouble = 12,
  dtIfd = 13,
};

// Bytes per element: 1, 2, 4 or 8 for the types 1 to 13, else 0.
//
// The rule for the other type numbers: a tag of such a type holds no
// elements. Whatever count it is given is kept as 0 (as is a negative count
// of any type), so it has no value bytes, reads as the empty text and
// refuses a text to store (EConvertError). An entry written for it declares
// zero elements, so the size it claims always agrees with the bytes that
// follow, and no count can size or walk a buffer.
std::size_t ElementSize(TExifDataType dataType);

// The element count for n elements; ERangeError when a count cannot hold n.
std::int32_t ElementCountOf(std::size_t n);

// A set of data-type numbers 0 to 15, for checks that accept several types.
class TExifDataTypes {
 public:
  constexpr TExifDataTypes(std::initializer_list<TExifDataType> types) {
    for (TExifDataType type : types) {
      if (static_cast<unsigned>(type) < 16) FMask |= static_cast<std::uint16_t>(1u << static_cast<unsigned>(type));
    }
  }
  constexpr bool Contains(TExifDataType type) const {
    return static_cast<unsigned>(type) < 16 && (FMask >> static_cast<unsigned>(type) & 1u) != 0;
  }

 private:
  std::uint16_t FMask = 0;
};

}  // namespace vorlanth
