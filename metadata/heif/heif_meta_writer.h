#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "metadata/heif/heif_meta.h"

namespace vorlanth {

// The meta box written anew without the items removed: their infe boxes
// (iinf's count follows), their iloc entries, their ipma entries, and their
// references in iref (a reference from one goes; one left with no target
// goes too). iloc takes locations, in the source's field sizes (each value
// must fit them); every other box stays as the source holds it.
std::vector<std::uint8_t> WriteHEIFMeta(const THEIFMeta& meta, const std::set<std::uint32_t>& removed,
                                        const std::vector<THEIFLocation>& locations);

}  // namespace vorlanth
