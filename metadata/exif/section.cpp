/*
 * Implements one Exif directory as a list of owned tags sorted by ID: lookups, adds, removals,
 * bulk copies and an enumerator that tolerates the removal of its current tag. TExifTag calls
 * TagChanging before its own edits so the section can veto them, and calls TagChanged afterwards
 * so the section can restore order. Every change ends in Changed, which passes the section to its
 * owner. Bulk edits run inside InUpdateBracket on the owner. Add, TagChanged and LoadFromDirectory
 * each keep the ascending order that FindIndex depends on.
 */
#include "metadata/exif/section.h"

#include <algorithm>

#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/tiff_reader.h"
#include "metadata/exif/update_bracket.h"
#include "platform/exceptions.h"
#include "platform/scope_guard.h"

namespace vorlanth {

void TExifSectionEnumerator::MoveNext() {
  // The count is read again on each step because the list may have shrunk since the last one.
  const int count = FSection->Count();
  // Step on only while the last yielded tag still stands here; when it was
  // removed, the next tag has taken its place.
  if (FCurrent != nullptr && FIndex < count && FSection->FTags[static_cast<std::size_t>(FIndex)].get() == FCurrent) {
    ++FIndex;
  }
  // Example: in [A,B,C] B was yielded at index 1 and then removed. FTags[1] is now C, which is not
  // B, so the index stays 1 and C comes next.
  FCurrent = FIndex < count ? FSection->FTags[static_cast<std::size_t>(FIndex)].get() : nullptr;
}

TExifSection::TExifSection(TCustomExifData* owner, TExifIfdKind kind) : FOwner(owner), FKind(kind) {}

std::unique_ptr<TExifSection> TExifSection::Create(TCustomExifData* owner, TExifIfdKind kind) {
  return std::make_unique<TExifSection>(owner, kind);
}

std::unique_ptr<TExifSection> TExtendableExifSection::Create(TCustomExifData* owner, TExifIfdKind kind) {
  return std::make_unique<TExtendableExifSection>(owner, kind);
}

TExifTag& TExifSection::Tags(int index) const {
  CheckListIndex(index, Count());
  return *FTags[static_cast<std::size_t>(index)];
}

bool TExifSection::EnforceASCII() const { return FOwner != nullptr && FOwner->EnforceASCII(); }

std::optional<int> TExifSection::FindIndex(std::uint16_t id) const {
  for (int i = 0; i < Count(); ++i) {
    const std::uint16_t found = FTags[static_cast<std::size_t>(i)]->ID();
    // Ascending order means the first ID at or above the one sought settles the search. Example:
    // looking for 5 in [2,4,7] stops at 7 with nullopt. With duplicate IDs, the first one is
    // found.
    if (found >= id) return found == id ? std::optional<int>(i) : std::nullopt;
  }
  return std::nullopt;
}

TExifTag* TExifSection::Find(std::uint16_t id) const {
  const auto index = FindIndex(id);
  return index ? FTags[static_cast<std::size_t>(*index)].get() : nullptr;
}

bool TExifSection::TagExists(std::uint16_t id, TExifDataTypes validTypes, std::int32_t minCount) const {
  const TExifTag* tag = Find(id);
  return tag != nullptr && validTypes.Contains(tag->DataType()) && tag->ElementCount() >= minCount;
}

TExifTag& TExifSection::Add(std::uint16_t id, TExifDataType dataType, std::int32_t elementCount) {
  CheckExtendable();
  auto place = FTags.begin();
  // Stopping at the first greater ID places the new tag after every smaller one. Using <= lets the
  // loop meet an equal ID and raise before anything is inserted.
  while (place != FTags.end() && (*place)->ID() <= id) {
    if ((*place)->ID() == id) throw ETagAlreadyExists(id);
    ++place;
  }
  TExifTag& tag = **FTags.insert(place, std::make_unique<TExifTag>(this, id, dataType, elementCount));
  Changed();
  return tag;
}

TExifTag& TExifSection::AddOrUpdate(std::uint16_t id, TExifDataType dataType, std::int32_t elementCount) {
  TExifTag* tag = Find(id);
  if (tag == nullptr) tag = &Add(id, dataType, elementCount);
  // A tag that already exists is edited through TExifTag, so a plain section can still veto a
  // change of type or size.
  tag->UpdateData(dataType, elementCount);
  return *tag;
}

TExifTag& TExifSection::AddOrUpdate(std::uint16_t id, TExifDataType dataType, std::int32_t elementCount,
                                    std::span<const std::uint8_t> data) {
  TExifTag* tag = Find(id);
  if (tag == nullptr) tag = &Add(id, dataType, elementCount);
  tag->UpdateData(dataType, elementCount, data);
  return *tag;
}

bool TExifSection::Remove(std::uint16_t id) {
  const auto index = FindIndex(id);
  // A missing ID changes nothing and reports no change.
  if (index) Delete(*index);
  return index.has_value();
}

void TExifSection::Remove(std::initializer_list<std::uint16_t> ids) {
  InUpdateBracket(FOwner, [&] {
    for (std::uint16_t id : ids) Remove(id);
  });
}

void TExifSection::Delete(int index) {
  CheckListIndex(index, Count());
  FTags.erase(FTags.begin() + index);
  Changed();
}

void TExifSection::Clear() {
  InUpdateBracket(FOwner, [&] {
    // Deleting from the back keeps the remaining indexes valid. Each Delete reports its own
    // change.
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
  });
}

void TExifSection::Assign(const TExifSection& source) {
  if (&source == this) return;  // clearing first would lose the tags to copy
  InUpdateBracket(FOwner, [&] {
    Clear();
    // Each copied tag goes through Add, so the target must be extendable unless source is empty;
    // otherwise Add raises after Clear has already run. Duplicate IDs in source collapse into one
    // tag holding the last one's data.
    for (const TExifTag* tag : source) AddOrUpdate(tag->ID(), tag->DataType(), tag->ElementCount(), tag->Data());
  });
}

bool TExifSection::RemovePaddingTag() {
  for (int i = 0; i < Count(); ++i) {
    if (FTags[static_cast<std::size_t>(i)]->IsPadding()) {
      Delete(i);
      return true;
    }
  }
  return false;
}

void TExifSection::LoadFromDirectory(TTiffInfo& info, const std::vector<TTiffDirectoryEntry>& directory) {
  Clear();
  FTags.reserve(directory.size());
  // The guard sorts even if CreateFromEntry raises, so the tags already listed stay ordered. The
  // sort is stable, so duplicate IDs keep their order in the directory and Find returns the first
  // one read.
  TScopeGuard inOrder([this] {
    std::stable_sort(FTags.begin(), FTags.end(), [](const auto& a, const auto& b) { return a->ID() < b->ID(); });
  });
  // Entries are appended directly, without Add. This skips the extendable and duplicate checks and
  // reports no change per tag.
  for (const TTiffDirectoryEntry& entry : directory) FTags.push_back(TExifTag::CreateFromEntry(this, entry, info));
}

void TExifSection::Changed() {
  if (FOwner != nullptr) FOwner->Changed(this);
}

void TExifSection::CheckExtendable() const {
  if (!IsExtendable()) throw EIllegalEditOfExifData();
}

void TExifSection::TagChanging(const TExifTag& tag, std::uint16_t newID, TExifDataType newDataType,
                               std::int32_t newElementCount) {
  if (newID != tag.ID()) {
    CheckExtendable();
    // Renaming to an ID already in use raises, even in an extendable section.
    if (Find(newID) != nullptr) throw ETagAlreadyExists(newID);
  }
  const std::size_t newSize = ElementSize(newDataType) * static_cast<std::size_t>(newElementCount);
  // Example: 2 SHORTs (4 bytes) always pass. 3 LONGs (12 bytes) on a tag read with 8 bytes raise
  // in a plain section. Shrinking is never checked.
  if (newSize > 4 && newSize > tag.InitialDataSize()) CheckExtendable();
}

void TExifSection::TagChanged(TExifTag& tag, TTagChangeKind kind) {
  if (kind == TTagChangeKind::tcID) {
    const auto from =
        std::find_if(FTags.begin(), FTags.end(), [&](const auto& listed) { return listed.get() == &tag; });
    // A tag that names this section without being listed has no place to keep.
    if (from != FTags.end()) {
      const auto place = std::find_if(FTags.begin(), FTags.end(), [&](const auto& listed) {
        // The renamed tag's new slot is just before the first other tag with a greater ID.
        return listed.get() != &tag && listed->ID() > tag.ID();
      });
      if (place > from) {
        // Example: renaming 1 to 7 in [1,5,9] gives from 0 and place 2, and the rotation yields
        // [5,7,9]. Renaming 9 to 3 gives place 1 and from 2, which yields [1,3,5]. When place
        // equals from, the rotation changes nothing.
        std::rotate(from, from + 1, place);
      } else {
        std::rotate(place, from, from + 1);
      }
    }
  }
  // The change is reported for every kind of change, not only for a new ID.
  Changed();
}

}  // namespace vorlanth
