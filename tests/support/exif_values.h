#pragma once

#include <cstring>
#include <initializer_list>

#include "metadata/exif/tag.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// The bytes of values as a tag holds them: host order, element by element.
template <class T>
Bytes HostBytes(std::initializer_list<T> values) {
  Bytes bytes(values.size() * sizeof(T));
  std::size_t offset = 0;
  for (const T& value : values) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
    offset += sizeof(T);
  }
  return bytes;
}

inline Bytes DataOf(const TExifTag& tag) { return Bytes(tag.Data().begin(), tag.Data().end()); }

// Gives tag the type and as many elements as bytes holds.
inline void SetValue(TExifTag& tag, TExifDataType type, const Bytes& bytes) {
  tag.UpdateData(type, static_cast<std::int32_t>(bytes.size() / ElementSize(type)), bytes);
}

}  // namespace vorlanth::test
