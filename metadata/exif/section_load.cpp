/*
 * Fills a section from a TIFF directory with one tag per entry, then sorts the tags by ID; the
 * sort is stable, so duplicate IDs keep directory order.
 */
#include <algorithm>

#include "metadata/exif/section.h"

namespace vorlanth {

void TExifSection::LoadFromDirectory(TTiffInfo& info, const TTiffDirectory& directory) {
  Clear();
  const auto inOrder = [this] {
    std::stable_sort(FTags.begin(), FTags.end(), [](const auto& a, const auto& b) { return a->ID() < b->ID(); });
  };
  FTags.reserve(directory.size());
  try {
    for (const TTiffDirectoryEntry& entry : directory) FTags.push_back(TExifTag::CreateFromEntry(this, entry, info));
  } catch (...) {
    // Tags read before a failing entry stay in the section, sorted.
    inOrder();
    throw;
  }
  inOrder();
}

}  // namespace vorlanth
