#pragma once

#include "platform/exceptions.h"

namespace vorlanth {

// A JPEG stream that the image class cannot read, decode or encode: data that
// is not JPEG, a damaged stream, or a picture too large to decode.
class EJPEGError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vorlanth
