#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "metadata/heif/heif_meta.h"

namespace vorlanth {

// What the cleaning takes out of the meta box and the places it writes.
struct THEIFMetaChanges {
  std::set<std::uint32_t> RemovedItems;
  // 1-based indexes into the meta's properties, in ascending order.
  std::vector<std::size_t> RemovedProperties;
  std::vector<THEIFLocation> Locations;
  // idat's data written anew, when items in it are removed.
  std::optional<std::vector<std::uint8_t>> ItemData;
};

// The meta box written anew without the items removed: their infe boxes
// (iinf's count follows), their iloc entries, their ipma entries, and their
// references in iref (a reference from one goes; one left with no target
// goes too); and without the properties removed, from ipco and from every
// item's ties in ipma, where each later index moves down in its field.
// idat takes the changes' data when they hold some. iloc takes the changes' locations, in the source's field sizes
// (each value must fit them); every other box stays as the source holds it.
std::vector<std::uint8_t> WriteHEIFMeta(const THEIFMeta& meta, const THEIFMetaChanges& changes);

}  // namespace vorlanth
