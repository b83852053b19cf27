#pragma once

#include <string_view>

namespace vorlanth {

// The file name that a dropped item stands for: the part before its first
// CR LF when that part is not empty, else the item whole (so an item that
// begins with CR LF is taken as it is).
std::string_view DroppedFileName(std::string_view item);

}  // namespace vorlanth
