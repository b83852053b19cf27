#include "platform/bitmap.h"

#include <algorithm>
#include <string>

#include "platform/exceptions.h"

namespace vorlanth {

namespace {

constexpr int kChannels = 3;

// The source pixels that one destination pixel covers along one axis.
struct TFootprint {
  int First = 0;
  int Count = 0;
  std::size_t WeightIndex = 0;  // where the Count weights start
};

// How a source axis of length S maps onto a destination axis of length D.
// Measured in 1/(S*D) of the axis, destination pixel d spans [d*S, (d+1)*S)
// and source pixel s spans [s*D, (s+1)*D); the weight of s in d is their
// overlap, so the weights of every d add up to S and the averages stay exact
// in integers.
struct TAxisMap {
  std::vector<TFootprint> Footprints;
  std::vector<std::uint64_t> Weights;
};

TAxisMap MapAxis(int source, int dest) {
  TAxisMap map;
  map.Footprints.reserve(static_cast<std::size_t>(dest));
  map.Weights.reserve(static_cast<std::size_t>(source) + static_cast<std::size_t>(dest));
  for (int d = 0; d < dest; ++d) {
    const std::int64_t start = std::int64_t{d} * source;
    const std::int64_t end = start + source;
    const auto first = static_cast<int>(start / dest);
    const auto last = static_cast<int>((end - 1) / dest);
    map.Footprints.push_back({first, last - first + 1, map.Weights.size()});
    for (int s = first; s <= last; ++s) {
      const std::int64_t from = std::max(start, std::int64_t{s} * dest);
      const std::int64_t to = std::min(end, std::int64_t{s + 1} * dest);
      map.Weights.push_back(static_cast<std::uint64_t>(to - from));
    }
  }
  return map;
}

}  // namespace

void TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0 || std::int64_t{width} * height > kMaxBitmapPixels) {
    throw ERangeError("Bitmap size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range");
  }
  FPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels, 0);
  FWidth = width;
  FHeight = height;
}

std::size_t TBitmap::RowOffset(int y) const {
  if (y < 0 || y >= FHeight) throw ERangeError("Scan line index out of range (" + std::to_string(y) + ")");
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) * kChannels;
}

std::span<std::uint8_t> TBitmap::ScanLine(int y) {
  return {FPixels.data() + RowOffset(y), static_cast<std::size_t>(FWidth) * kChannels};
}

std::span<const std::uint8_t> TBitmap::ScanLine(int y) const {
  return {FPixels.data() + RowOffset(y), static_cast<std::size_t>(FWidth) * kChannels};
}

void TBitmap::StretchDraw(const TBitmap& source) {
  // A bitmap drawn onto itself keeps its size, so nothing would change.
  if (Empty() || source.Empty() || &source == this) return;
  const TAxisMap columns = MapAxis(source.FWidth, FWidth);
  const TAxisMap rows = MapAxis(source.FHeight, FHeight);
  // The weights of one pixel add up to source width times source height.
  const std::uint64_t divisor = static_cast<std::uint64_t>(source.FWidth) * static_cast<std::uint64_t>(source.FHeight);
  std::vector<std::uint64_t> columnSums(static_cast<std::size_t>(source.FWidth) * kChannels);
  for (int y = 0; y < FHeight; ++y) {
    std::fill(columnSums.begin(), columnSums.end(), 0);
    const TFootprint& rowPrint = rows.Footprints[static_cast<std::size_t>(y)];
    for (int k = 0; k < rowPrint.Count; ++k) {
      const std::uint64_t weight = rows.Weights[rowPrint.WeightIndex + static_cast<std::size_t>(k)];
      const auto line = source.ScanLine(rowPrint.First + k);
      for (std::size_t i = 0; i < columnSums.size(); ++i) columnSums[i] += line[i] * weight;
    }
    const auto out = ScanLine(y);
    for (int x = 0; x < FWidth; ++x) {
      const TFootprint& columnPrint = columns.Footprints[static_cast<std::size_t>(x)];
      for (int c = 0; c < kChannels; ++c) {
        std::uint64_t sum = 0;
        for (int k = 0; k < columnPrint.Count; ++k) {
          const auto column = static_cast<std::size_t>(columnPrint.First + k);
          sum += columnSums[column * kChannels + static_cast<std::size_t>(c)] *
                 columns.Weights[columnPrint.WeightIndex + static_cast<std::size_t>(k)];
        }
        out[static_cast<std::size_t>(x) * kChannels + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>((sum + divisor / 2) / divisor);
      }
    }
  }
}

}  // namespace vorlanth
