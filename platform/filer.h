#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/stream.h"

namespace vorlanth {

// Component streaming, as far as the library takes part in it: an object
// declares properties that it streams as bytes of its own form, and a filer
// either writes or reads them.
class TFiler {
 public:
  using TStreamProc = std::function<void(TStream&)>;

  virtual ~TFiler() = default;
  // readData loads the property from a stream over its stored bytes;
  // writeData saves it and is called only when hasData. An empty procedure
  // leaves that direction out.
  virtual void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                                    bool hasData) = 0;
};

// Stored binary properties by name.
using TBinaryProperties = std::map<std::string, std::vector<std::uint8_t>>;

// The binary properties that object has data for.
TBinaryProperties WriteBinaryProperties(TPersistent& object);
// Hands every stored property that object declares to its read procedure;
// stored names it does not declare are skipped.
void ReadBinaryProperties(TPersistent& object, const TBinaryProperties& properties);

}  // namespace vorlanth
