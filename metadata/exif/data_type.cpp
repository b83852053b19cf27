/*
 * Gives the per-element width of each TIFF field type and checks that a container size fits an
 * element count.
 */
#include "metadata/exif/data_type.h"

#include <limits>

#include "platform/exceptions.h"

namespace vorlanth {

std::size_t ElementSize(TExifDataType dataType) {
  switch (dataType) {
    case TExifDataType::dtByte:
    case TExifDataType::dtAscii:
    case TExifDataType::dtSByte:
    case TExifDataType::dtUndefined:
      return 1;
    case TExifDataType::dtShort:
    case TExifDataType::dtSShort:
      return 2;
    case TExifDataType::dtLong:
    case TExifDataType::dtSLong:
    case TExifDataType::dtFloat:
    case TExifDataType::dtIfd:
      return 4;
    case TExifDataType::dtRational:
    case TExifDataType::dtSRational:
    case TExifDataType::dtDouble:
      return 8;
  }
  // Reached only for type numbers outside the enumeration, which files may carry; 0 makes such
  // tags hold no elements.
  return 0;
}

std::int32_t ElementCountOf(std::size_t n) {
  // Counts are signed 32-bit, so any n above 2147483647 is refused.
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) throw ERangeError();
  return static_cast<std::int32_t>(n);
}

}  // namespace vorlanth
