#pragma once

#include <cstdint>

namespace vorlanth {

// How the update operations treat a schema or property the packet lacks.
enum class TXMPUpdatePolicy : std::uint8_t {
  upAddOrUpdate,     // create it, then write
  upUpdateExisting,  // leave it missing; write only what exists
  upRemove,          // remove instead of writing
};

}  // namespace vorlanth
