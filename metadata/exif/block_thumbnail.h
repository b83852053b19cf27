#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vorlanth {

class TExifData;

// The JPEG that a block being written carries as data's thumbnail; nothing
// when data has no thumbnail picture (or one of zero bytes). The picture's
// bytes count up to their first EOI. When they exceed
// data.MaxThumbnailSize(), the thumbnail is first scaled into 160 x 120
// pixels and its quality lowered to 90 at most (both stay in data), then
// encoded again. EExifBlockTooLarge when even that is too large.
std::optional<std::vector<std::uint8_t>> EncodeBlockThumbnail(TExifData& data);

}  // namespace vorlanth
