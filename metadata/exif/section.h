#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/exif/data_type.h"
#include "metadata/exif/rational.h"
#include "metadata/exif/tag.h"
#include "platform/date_time.h"
#include "platform/object.h"

namespace vorlanth {

class TCustomExifData;
class TExifSection;
struct TTiffDirectoryEntry;
struct TTiffInfo;

// The directories of an Exif block. The number is also the section's place
// in its container and the order in which directories are laid out.
enum class TExifIfdKind : std::uint8_t {
  ikPrimary = 1,    // IFD0, the main image
  ikExif = 2,       // the Exif sub-directory
  ikInterop = 3,    // the Interoperability sub-directory
  ikGps = 4,        // the GPS sub-directory
  ikThumbnail = 5,  // IFD1, the thumbnail image
};

// How a container makes its sections: plain or extendable ones.
using TExifSectionClass = std::unique_ptr<TExifSection> (*)(TCustomExifData* owner, TExifIfdKind kind);

// Walks a section's tags in list order. It survives the removal of the tag it
// has just yielded: the next step then yields the tag that took its place.
class TExifSectionEnumerator {
 public:
  explicit TExifSectionEnumerator(const TExifSection& section) : FSection(&section) { MoveNext(); }

  TExifTag* operator*() const { return FCurrent; }
  TExifSectionEnumerator& operator++() {
    MoveNext();
    return *this;
  }
  bool operator==(std::default_sentinel_t) const { return FCurrent == nullptr; }

 private:
  void MoveNext();

  const TExifSection* FSection = nullptr;
  TExifTag* FCurrent = nullptr;
  int FIndex = 0;
};

// The tags of one image file directory, kept in ascending ID order, with the
// typed access through which named properties read and write them. Getters
// never fail: a missing tag, another type or an index outside the value gives
// the caller's default.
//
// A plain section accepts only edits that keep the layout of the block it was
// read from: no new tags, no new IDs, no value growing beyond both 4 bytes and
// its size when read (EIllegalEditOfExifData). A TExtendableExifSection
// accepts them all.
class TExifSection : public TObject {
 public:
  TExifSection(TCustomExifData* owner, TExifIfdKind kind);
  TExifSection(const TExifSection&) = delete;
  TExifSection& operator=(const TExifSection&) = delete;

  static std::unique_ptr<TExifSection> Create(TCustomExifData* owner, TExifIfdKind kind);

  TExifIfdKind Kind() const { return FKind; }
  TCustomExifData* Owner() const { return FOwner; }
  int Count() const { return static_cast<int>(FTags.size()); }
  // EListError for an index outside the list.
  TExifTag& Tags(int index) const;
  TExifSectionEnumerator begin() const { return TExifSectionEnumerator(*this); }
  std::default_sentinel_t end() const { return {}; }

  // True when the owner refuses non-ASCII text in ASCII tags.
  virtual bool EnforceASCII() const;

  // The first tag of that ID; the search stops at the first greater ID.
  TExifTag* Find(std::uint16_t id) const;
  std::optional<int> FindIndex(std::uint16_t id) const;
  bool TagExists(std::uint16_t id, TExifDataTypes validTypes, std::int32_t minCount = 1) const;

  // A new zero-filled tag at its place in the list; ETagAlreadyExists when
  // the ID is taken.
  TExifTag& Add(std::uint16_t id, TExifDataType dataType, std::int32_t elementCount);
  // The tag of that ID, added when missing, then given type, count and (when
  // passed) bytes.
  TExifTag& AddOrUpdate(std::uint16_t id, TExifDataType dataType, std::int32_t elementCount);
  TExifTag& AddOrUpdate(std::uint16_t id, TExifDataType dataType, std::int32_t elementCount,
                        std::span<const std::uint8_t> data);
  // Whether a tag of that ID was there and is now freed. Removing is always allowed.
  bool Remove(std::uint16_t id);
  void Remove(std::initializer_list<std::uint16_t> ids);
  // Frees the tag at index; EListError for an index outside the list.
  void Delete(int index);
  void Clear();
  // Becomes a copy of source's tags.
  void Assign(const TExifSection& source);
  // Frees the first padding tag; false when there is none.
  bool RemovePaddingTag();

  // Replaces the tags with those of a directory read from a block (a
  // TTiffDirectory), every entry kept, duplicate IDs too. A value that cannot
  // be read raises after the tags before it have been listed; the list stays
  // in order either way.
  void LoadFromDirectory(TTiffInfo& info, const std::vector<TTiffDirectoryEntry>& directory);

  // Tells the owner that the section changed.
  void Changed();
  // Whether the section accepts every edit (a TExtendableExifSection does).
  virtual bool IsExtendable() const { return false; }
  // EIllegalEditOfExifData unless the section is extendable.
  void CheckExtendable() const;

  std::uint8_t GetByteValue(std::uint16_t id, int index, std::uint8_t defaultValue, std::uint8_t minValue = 0,
                            std::uint8_t maxValue = 0xFF) const;
  std::uint16_t GetWordValue(std::uint16_t id, int index, std::uint16_t defaultValue, std::uint16_t minValue = 0,
                             std::uint16_t maxValue = 0xFFFF) const;
  std::int32_t GetLongIntValue(std::uint16_t id, int index, std::int32_t defaultValue) const;
  TRationalValue GetFractionValue(std::uint16_t id, int index, TRationalValue defaultValue = {}) const;
  std::string GetStringValue(std::uint16_t id, std::string_view defaultValue = {}) const;
  std::u16string GetWideStringValue(std::uint16_t id, std::u16string_view defaultValue = {}) const;
  // The Exif date text of the tag plus the fraction of a second from the
  // owner's sub-second tag subSecID (0: none) in the Exif section.
  TDateTime GetDateTimeValue(std::uint16_t id, std::uint16_t subSecID, TDateTime defaultValue = 0) const;

  // Stores value (ElementSize(dataType) bytes) as element index, growing and
  // converting the tag as needed. ERangeError for a negative index, a type
  // without element size or a value of another size.
  void SetElement(std::uint16_t id, TExifDataType dataType, int index, std::span<const std::uint8_t> value);
  void SetByteValue(std::uint16_t id, int index, std::uint8_t value);
  void SetWordValue(std::uint16_t id, int index, std::uint16_t value);
  void SetLongWordValue(std::uint16_t id, int index, std::uint32_t value);
  // The missing value 0/0 as the last element shortens the tag instead (and
  // frees it when nothing is left).
  void SetFractionValue(std::uint16_t id, int index, TExifDataType dataType, TRationalValue value);
  void SetRationalValue(std::uint16_t id, int index, TRationalValue value);
  // An empty text removes the tag.
  void SetStringValue(std::uint16_t id, std::string_view value);
  void SetWideStringValue(std::uint16_t id, std::u16string_view value);
  // 0 removes the tag and the sub-second tag; otherwise both are written (the
  // sub-second tag created only when the owner always writes precise times).
  void SetDateTimeValue(std::uint16_t id, std::uint16_t subSecID, TDateTime value);

 private:
  friend class TExifTag;  // vetoes and hears its edits
  friend class TExifSectionEnumerator;

  // Raises when the section cannot take the edit; nothing has changed then.
  void TagChanging(const TExifTag& tag, std::uint16_t newID, TExifDataType newDataType, std::int32_t newElementCount);
  // Keeps the list in order after an ID change and reports the change.
  void TagChanged(TExifTag& tag, TTagChangeKind kind);
  // The tag of that ID when it has one of the types and index lies within it.
  TExifTag* FindElement(std::uint16_t id, int index, TExifDataTypes types) const;
  TExifSection* OwnerExifSection() const;

  TCustomExifData* FOwner;
  TExifIfdKind FKind;
  std::vector<std::unique_ptr<TExifTag>> FTags;
};

// A section that accepts every edit; the full container makes these.
class TExtendableExifSection : public TExifSection {
 public:
  using TExifSection::TExifSection;

  static std::unique_ptr<TExifSection> Create(TCustomExifData* owner, TExifIfdKind kind);

  bool IsExtendable() const override { return true; }
};

}  // namespace vorlanth
