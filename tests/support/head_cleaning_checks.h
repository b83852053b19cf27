#pragma once

#include <cstdint>
#include <span>

#include "metadata/image/head_cleaning.h"
#include "metadata/jpeg/jpeg_head.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

// The whole cleaned file: the new head and the source from its rest on, or
// the source itself when nothing changed.
inline Bytes CleanedFile(const Bytes& source, const TJPEGHead& head, const TCleanedHead& cleaned) {
  if (!cleaned.Changed) return source;
  Bytes file = cleaned.Bytes;
  file.insert(file.end(), source.begin() + head.RestOffset, source.end());
  return file;
}

}  // namespace vorlanth::test
