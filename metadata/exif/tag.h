#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/exif/data_type.h"
#include "platform/object.h"

namespace vorlanth {

class TExifSection;
struct TTiffDirectoryEntry;
struct TTiffInfo;

// What a change of a tag did.
enum class TTagChangeKind {
  tcData,      // bytes changed, size kept
  tcDataSize,  // size in bytes changed
  tcID,        // the tag number changed
};

// One TIFF field: number, data type, element count and value bytes, the bytes
// held in host order element by element. A tag in a section lets the section
// veto an edit before anything changes (TagChanging) and reports every change
// to it afterwards (TagChanged); a tag without a section does neither.
//
// The value buffer always holds ElementCount() x ElementSize(DataType())
// bytes; see ElementSize for types without an element size.
class TExifTag : public TObject {
 public:
  // A zero-filled value of elementCount elements. The section does not list
  // the tag by this: the section's own operations create and insert tags.
  TExifTag(TExifSection* section, std::uint16_t id, TExifDataType dataType, std::int32_t elementCount);
  TExifTag(const TExifTag&) = delete;
  TExifTag& operator=(const TExifTag&) = delete;

  // A tag as a directory entry of a block describes it, its value read from
  // the block. The entry's size is checked against the stream before the
  // buffer is made (EReadError when it does not fit). Like the constructor
  // it leaves listing the tag to the section.
  static std::unique_ptr<TExifTag> CreateFromEntry(TExifSection* section, const TTiffDirectoryEntry& entry,
                                                   TTiffInfo& info);

  TExifSection* Section() const { return FSection; }

  std::uint16_t ID() const { return FID; }
  void SetID(std::uint16_t newID);
  TExifDataType DataType() const { return FDataType; }
  void SetDataType(TExifDataType newDataType);
  std::int32_t ElementCount() const { return FElementCount; }
  void SetElementCount(std::int32_t newElementCount);
  std::size_t DataSize() const { return FData.size(); }
  // The size when the tag was created or read; a section that cannot grow
  // lets a value grow up to it.
  std::size_t InitialDataSize() const { return FInitialDataSize; }
  // For a tag read from a block, where its value stood: the offset from the
  // block's TIFF header (of the entry's value field for up to 4 bytes). 0 for
  // a tag made in memory. The writer keeps a MakerNote there.
  std::uint32_t SourceDataOffset() const { return FSourceDataOffset; }
  // For the writer, once it has put a MakerNote elsewhere: the value stands
  // at offset from now on, so writing the container again keeps it there.
  // Not a change of the tag.
  void SetSourceDataOffset(std::uint32_t offset) { FSourceDataOffset = offset; }

  std::span<const std::uint8_t> Data() const { return FData; }
  // The bytes for an edit in place; forgets the cached text. Reports nothing:
  // the editor calls Changed(tcData) when the edit is to be seen.
  std::span<std::uint8_t> EditData();

  // The value as text: ASCII as it stands, UNDEFINED as hexadecimal digits,
  // the wide-string tags as text, numbers as comma text.
  std::string AsString() const;
  // Parses text in the same forms; an empty text empties the value. Raises
  // ENotOnlyASCIIError, EConvertError or ERangeError and then changes nothing.
  void SetAsString(std::string_view value);

  // Changes type and count, converting whole-number elements between widths
  // while the value is kept (see the definition).
  void UpdateData(TExifDataType newDataType, std::int32_t newElementCount);
  // Changes type and count and takes the first bytes of newData as the value;
  // ERangeError when newData holds fewer bytes than the new value needs.
  void UpdateData(TExifDataType newDataType, std::int32_t newElementCount, std::span<const std::uint8_t> newData);
  // Overwrites the value with the first DataSize() bytes of buffer.
  void ReplaceData(std::span<const std::uint8_t> buffer);
  // Takes over type, count and bytes of source, and its ID unless both tags
  // belong to the same section.
  void Assign(const TExifTag& source);

  // Filler reserved by a writer: tag 0xEA1C, UNDEFINED, more than one byte, starting 1C EA.
  bool IsPadding() const;
  // One of the Windows XP text tags of the primary directory, held as UTF-16LE bytes.
  bool IsWideStringTag() const;

  // Ends every change: forgets the cached text unless only the ID changed,
  // then tells the section.
  void Changed(TTagChangeKind kind);

 private:
  void ChangeData(TExifDataType newDataType, std::int32_t newElementCount,
                  const std::span<const std::uint8_t>* newData);
  std::string FormatValue() const;

  mutable std::string FAsStringCache;  // empty: not built yet
  std::vector<std::uint8_t> FData;
  TExifDataType FDataType;
  std::int32_t FElementCount;
  std::uint16_t FID;
  std::size_t FInitialDataSize;
  std::uint32_t FSourceDataOffset = 0;
  TExifSection* FSection;
};

}  // namespace vorlanth
