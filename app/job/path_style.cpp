/*
 * Builds each path style once, as a function-local static, and returns a reference to it.
 */
#include "app/job/path_style.h"

namespace vorlanth {

const TPathStyle& TPathStyle::Windows() {
  static const TPathStyle style{"\\/:", '\\'};
  return style;
}

const TPathStyle& TPathStyle::Posix() {
  static const TPathStyle style{"/", '/'};
  return style;
}

}  // namespace vorlanth
