#pragma once

#include <functional>
#include <string>

#include "platform/output_file.h"
#include "tests/support/bytes.h"

namespace vorlanth::test {

using TStreamWriter = std::function<void(TStream& output)>;

// A whole save as the cleaning job makes it: write, then name.
inline void SaveFileSafely(const std::string& fileName, const TStreamWriter& write,
                           TOutputHiding hiding = TOutputHiding::ohWithoutNameWherePossible,
                           unsigned newFilePermissions = 0666) {
  TOutputFile output(fileName, newFilePermissions, hiding);
  write(output.Stream());
  output.Commit();
}

inline TStreamWriter Writing(const Bytes& bytes) {
  return [bytes](TStream& output) { output.WriteBuffer(bytes); };
}

}  // namespace vorlanth::test
