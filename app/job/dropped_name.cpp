/*
 * Takes the name a dropped item stands for by cutting it at its first CR LF.
 */
#include "app/job/dropped_name.h"

namespace vorlanth {

std::string_view DroppedFileName(std::string_view item) {
  const std::size_t lineBreak = item.find("\r\n");
  // A break at 0 would give an empty name.
  if (lineBreak == std::string_view::npos || lineBreak == 0) return item;
  return item.substr(0, lineBreak);
}

}  // namespace vorlanth
