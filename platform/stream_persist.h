#pragma once

#include "platform/stream.h"

namespace vorlanth {

// An object that can be read from and written to a stream in its own format.
class IStreamPersist {
 public:
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) = 0;

 protected:
  ~IStreamPersist() = default;
};

}  // namespace vorlanth
