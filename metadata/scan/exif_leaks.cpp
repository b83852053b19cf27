/*
 * Turns an Exif TIFF block into leak findings. ScanExifBlock parses the header, then scans in
 * order the primary directory, the Exif directory with its Interoperability directory inside, the
 * GPS directory and a second directory as the thumbnail's. TExifBlockScan reports each tag that
 * has a rule, showing its value as text, numbers or a size by its type and TValueEncoding.
 * ScanSubDirectory turns a pointer that cannot be followed into an "unreadable" finding, so the
 * rest of the block is still scanned.
 */
#include <optional>
#include <string>
#include <vector>

#include "metadata/exif/element_text.h"
#include "metadata/exif/tag_ids.h"
#include "metadata/exif/tiff_reader.h"
#include "metadata/scan/leak_class_tables.h"
#include "metadata/scan/printable_text.h"
#include "metadata/scan/segment_scanners.h"
#include "platform/exceptions.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

constexpr std::uint16_t kUserComment = 0x9286;
constexpr std::uint16_t kXPFirst = 0x9C9B, kXPLast = 0x9C9F;
constexpr std::uint16_t kStripOffsets = 0x0111;
constexpr std::uint16_t kGPSProcessingMethod = 0x001B, kGPSAreaInformation = 0x001C;
constexpr std::size_t kNumbersShown = 8;
constexpr std::size_t kUserCommentPrefix = 8;

// Bytes of a text that may or may not end in NULs, up to the first one.
std::string TextUpToNul(std::span<const std::uint8_t> bytes) {
  std::string text(bytes.begin(), bytes.end());
  return text.substr(0, text.find('\0'));
}

bool LooksLikeText(std::span<const std::uint8_t> bytes) {
  const std::string text = TextUpToNul(bytes);
  // Non-empty text, up to its first NUL, counts as text only when PrintableValue escapes none of
  // it as "\x".
  return !text.empty() && PrintableValue(text, text.size()).find("\\x") == std::string::npos;
}

std::string UserCommentText(std::span<const std::uint8_t> bytes, TTiffByteOrder byteOrder) {
  // A value shorter than the 8-byte code prefix is read whole as plain text.
  if (bytes.size() < kUserCommentPrefix) return TextUpToNul(bytes);
  const std::string prefix = TextUpToNul(bytes.first(kUserCommentPrefix));
  const auto text = bytes.subspan(kUserCommentPrefix);
  // UNICODE text follows the block's byte order; any other code, unknown ones included, is read as
  // bytes up to the first NUL.
  if (prefix == "UNICODE") return Utf16BytesToUtf8(text, byteOrder == TTiffByteOrder::boBigEndian);
  return TextUpToNul(text);
}

// How a value's bytes are shown, beyond what its type says.
enum class TValueEncoding {
  veByType,         // text for ASCII and text-like UNDEFINED, else numbers or a size
  veUtf16,          // the Windows XP texts
  veCharacterCode,  // 8 bytes naming the character code, then the text
  veBinary,         // only its size
};

TValueEncoding MainDirectoryEncoding(std::uint16_t id) {
  if (id >= kXPFirst && id <= kXPLast) return TValueEncoding::veUtf16;
  if (id == kUserComment) return TValueEncoding::veCharacterCode;
  if (id == tagids::MakerNote) return TValueEncoding::veBinary;
  return TValueEncoding::veByType;
}

class TExifBlockScan {
 public:
  TExifBlockScan(TTiffInfo& info, const TFindingSink& sink) : FInfo(info), FSink(sink) {}

  void ScanDirectory(const TTiffDirectory& directory) {
    for (const TTiffDirectoryEntry& entry : directory) {
      const TExifTagRule* rule = FindExifTagRule(entry.ID);
      if (!rule) continue;
      // The thumbnail's offset says nothing; its size, in the next tag, does.
      if (entry.ID == tagids::ThumbnailOffset) {
        FSink.Add(rule->Class, rule->Name, ThumbnailSize(directory));
      } else {
        AddEntry(rule->Class, rule->Name, entry, MainDirectoryEncoding(entry.ID));
      }
    }
  }

  void ScanThumbnailDirectory(const TTiffDirectory& directory) {
    ScanDirectory(directory);
    // Strip offsets in the thumbnail directory add a finding of an uncompressed thumbnail picture.
    if (Find(directory, kStripOffsets)) FSink.Add(TLeakClass::lcPicture, "ThumbnailImage", "uncompressed");
  }

  void ScanGPSDirectory(const TTiffDirectory& directory) {
    for (const TTiffDirectoryEntry& entry : directory) {
      if (const auto leakClass = GPSTagClass(entry.ID)) {
        // These two GPS tags open with the same 8-byte character-code prefix as UserComment.
        const bool coded = entry.ID == kGPSProcessingMethod || entry.ID == kGPSAreaInformation;
        AddEntry(*leakClass, GPSTagName(entry.ID), entry,
                 coded ? TValueEncoding::veCharacterCode : TValueEncoding::veByType);
      }
    }
  }

  // The directory a pointer tag of parent names, if the tag is there and
  // names one. EReadError for a pointer that is not an offset, or a
  // directory that runs past the block.
  std::optional<TTiffDirectory> SubDirectory(const TTiffDirectory& parent, std::uint16_t pointerID) {
    const TTiffDirectoryEntry* pointer = Find(parent, pointerID);
    // A pointer with no elements is treated as absent, not as damage.
    if (!pointer || pointer->ElementCount == 0) return std::nullopt;
    const auto offset = Number(*pointer);
    if (!offset) throw EReadError();
    return ReadDirectory(FInfo, *offset);
  }

 private:
  static const TTiffDirectoryEntry* Find(const TTiffDirectory& directory, std::uint16_t id) {
    for (const TTiffDirectoryEntry& entry : directory) {
      // The first entry with the ID is returned, so a repeated tag is looked up by its first
      // entry.
      if (entry.ID == id) return &entry;
    }
    return nullptr;
  }

  std::vector<std::uint8_t> Value(const TTiffDirectoryEntry& entry) {
    std::vector<std::uint8_t> bytes(EntryDataSize(FInfo, entry));
    ReadEntryData(FInfo, entry, bytes);
    return bytes;
  }

  // A single unsigned number: SHORT, LONG or IFD.
  std::optional<std::uint32_t> Number(const TTiffDirectoryEntry& entry) {
    const auto type = static_cast<TExifDataType>(entry.DataType);
    // Only a single SHORT, LONG or IFD element is taken as an offset or size. A count of 2 or any
    // other type gives nullopt, which SubDirectory turns into EReadError.
    if (entry.ElementCount != 1 ||
        !TExifDataTypes{TExifDataType::dtShort, TExifDataType::dtLong, TExifDataType::dtIfd}.Contains(type)) {
      return std::nullopt;
    }
    const auto bytes = Value(entry);
    return type == TExifDataType::dtShort
               ? bytes[0] | (bytes[1] << 8)
               : bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
  }

  std::string ThumbnailSize(const TTiffDirectory& directory) {
    const TTiffDirectoryEntry* length = Find(directory, tagids::ThumbnailLength);
    try {
      // An unreadable ThumbnailLength value counts the same as a missing one.
      if (const auto bytes = length ? Number(*length) : std::nullopt) return ByteCountText(*bytes);
    } catch (const EReadError&) {
    }
    return "size unknown";
  }

  std::string ValueText(const TTiffDirectoryEntry& entry, TValueEncoding encoding) {
    const auto type = static_cast<TExifDataType>(entry.DataType);
    if (encoding == TValueEncoding::veBinary) {
      // A binary value is sized without its bytes being read.
      return ByteCountText(static_cast<long long>(EntryDataSize(FInfo, entry)));
    }
    const auto bytes = Value(entry);
    if (encoding == TValueEncoding::veUtf16) return Utf16BytesToUtf8(bytes, false);
    if (encoding == TValueEncoding::veCharacterCode) return UserCommentText(bytes, FInfo.ByteOrder);
    // ASCII is cut at its first NUL. UNDEFINED bytes are shown as text only when they look like
    // it, and otherwise as a byte count.
    if (type == TExifDataType::dtAscii || (type == TExifDataType::dtUndefined && LooksLikeText(bytes))) {
      return TextUpToNul(bytes);
    }
    if (type == TExifDataType::dtUndefined) return ByteCountText(static_cast<long long>(bytes.size()));
    const auto elements = ElementsToTexts(type, bytes);
    std::string text;
    // Ten numbers show the first eight joined by spaces, then " ...".
    for (std::size_t k = 0; k < elements.size() && k < kNumbersShown; ++k) text += (k ? " " : "") + elements[k];
    return elements.size() > kNumbersShown ? text + " ..." : text;
  }

  void AddEntry(TLeakClass leakClass, std::string_view name, const TTiffDirectoryEntry& entry,
                TValueEncoding encoding) {
    std::string text;
    try {
      text = ValueText(entry, encoding);
    } catch (const EReadError&) {
      // The tag is there even if its value lies outside the block.
      text = "value outside the block";
    }
    // A blank value adds no finding.
    if (!IsBlank(text)) FSink.Add(leakClass, name, text);
  }

  TTiffInfo& FInfo;
  const TFindingSink& FSink;
};

// A sub-directory that cannot be read is reported, with the class of what it
// would hold when that is known.
template <class ScanFunction>
void ScanSubDirectory(TExifBlockScan& scan, const TTiffDirectory& parent, std::uint16_t pointerID,
                      const TFindingSink& sink, TLeakClass damagedClass, std::string_view damagedName,
                      ScanFunction scanDirectory) {
  std::optional<TTiffDirectory> directory;
  try {
    directory = scan.SubDirectory(parent, pointerID);
  } catch (const EReadError&) {
    // The lost directory is reported under damagedClass, so an unreadable GPS directory still
    // counts as a location finding.
    sink.Add(damagedClass, damagedName, "unreadable");
    return;
  }
  if (directory) scanDirectory(*directory);
}

}  // namespace

void ScanExifBlock(std::span<const std::uint8_t> tiff, const TFindingSink& sink) {
  TReadOnlyMemoryStream stream(tiff);
  TTiffInfo info;
  std::uint32_t firstDirectory = 0;
  try {
    info = ParseTiffHeader(stream);
    // Reads the first directory's offset at byte 4, after the byte-order mark and magic number, in
    // the block's byte order.
    stream.SetPosition(4);
    firstDirectory = ReadLongWord(stream, info.ByteOrder);
  } catch (const Exception&) {
    // Any exception while reading the header yields one size finding and ends the scan.
    sink.Add(TLeakClass::lcText, "unreadable Exif block", ByteCountText(static_cast<long long>(tiff.size())));
    return;
  }
  if (info.Directories.empty()) {
    // An offset of 0 names no directory and tells nothing; a nonzero one that gave no directory is
    // reported as unreadable.
    if (firstDirectory != 0) sink.Add(TLeakClass::lcText, "unreadable Exif block", "no readable directory");
    return;
  }
  TExifBlockScan scan(info, sink);
  const TTiffDirectory& primary = info.Directories[0];
  scan.ScanDirectory(primary);
  // The Interoperability directory is reached only through the Exif directory, so when the Exif
  // pointer fails neither is scanned.
  ScanSubDirectory(
      scan, primary, tagids::ExifPointer, sink, TLeakClass::lcText, "Exif directory", [&](const TTiffDirectory& exif) {
        scan.ScanDirectory(exif);
        ScanSubDirectory(scan, exif, tagids::InteropPointer, sink, TLeakClass::lcText, "Interoperability directory",
                         [&](const TTiffDirectory& interop) { scan.ScanDirectory(interop); });
      });
  ScanSubDirectory(scan, primary, tagids::GPSPointer, sink, TLeakClass::lcLocation, "GPS directory",
                   [&](const TTiffDirectory& gps) { scan.ScanGPSDirectory(gps); });
  // The second directory, if any, is the thumbnail's; its tags go through the main rules, plus the
  // strip check.
  if (info.Directories.size() > 1) scan.ScanThumbnailDirectory(info.Directories[1]);
}

}  // namespace vorlanth
