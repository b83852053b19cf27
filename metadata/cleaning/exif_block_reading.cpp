/*
 * Reads Exif blocks for the cleaning. ReadExifBlock loads a block through TExifData, turns each
 * kind of failure into a note and a damage text, and for a block that reads tells whether it holds
 * metadata. ReadTiffOrientation parses only the TIFF header and IFD0's Orientation entry, so
 * damage elsewhere in the block does not hide the orientation. The span overloads do the work; the
 * head-and-segment overloads only take the segment's data out of the head.
 */
#include "metadata/cleaning/exif_block_reading.h"

#include "metadata/core/exceptions.h"
#include "metadata/core/message_format.h"
#include "metadata/core/messages.h"
#include "metadata/exif/exif_data.h"
#include "metadata/exif/properties/named_tag_ids.h"
#include "metadata/exif/tiff_reader.h"
#include "platform/exceptions.h"
#include "platform/jpeg_error.h"
#include "platform/memory_stream.h"

namespace vorlanth {

namespace {

// A TIFF header is 8 bytes: byte order, magic number and the offset of IFD0.
constexpr std::int64_t kTiffHeaderSize = 8;

// The reader's leniency ends the directory chain quietly where IFD0 cannot
// be read, which would make a block pointing anywhere look empty.
bool HasFirstDirectory(std::span<const std::uint8_t> tiff) {
  TReadOnlyMemoryStream stream(tiff);
  return !ParseTiffHeader(stream).Directories.empty();
}

// A read that ran outside the block: the thumbnail's when its offset lies there.
const char* OutsideDamage(const TExifData& exif, std::span<const std::uint8_t> tiff) {
  const auto thumbnail = exif.GetThumbnailOffset();
  // The thumbnail offset comes from what the failed load left in exif; it is blamed only when it
  // lies at or past the block's end, e.g. offset 9000 in a 6000-byte block.
  if (thumbnail && *thumbnail >= static_cast<std::int64_t>(tiff.size())) return messages::SDamageThumbnailOutside;
  return messages::SDamageOutsideBlock;
}

TExifBlockReading Unreadable(const std::string& damage) {
  // HoldsMetadata stays false: a block that cannot be read is not asked what it holds.
  return {WithText(messages::SNoteExifRemoved, damage), damage, false};
}

}  // namespace

TExifBlockReading ReadExifBlock(const TJPEGHead& head, const TJPEGHeadSegment& segment) {
  return ReadExifBlock(head.DataOf(segment), segment.Identity.SignatureSize);
}

TExifBlockReading ReadExifBlock(std::span<const std::uint8_t> data, std::size_t signatureSize) {
  // signatureSize must not exceed the data's size; tiff is what follows the signature.
  const auto tiff = data.subspan(signatureSize);
  // An empty block gets its own note; a block shorter than a TIFF header counts as damage without
  // any attempt to load it.
  if (tiff.empty()) return {messages::SNoteExifEmptyRemoved, messages::SDamageNoTiffData, false};
  if (tiff.size() < kTiffHeaderSize) return Unreadable(messages::SDamageTiffHeaderCut);
  TExifData exif;
  // The loader gets the whole data, signature included; only the size checks here measure the TIFF
  // data alone.
  TReadOnlyMemoryStream stream(data);
  try {
    exif.LoadFromStream(stream);
  } catch (const EInvalidTiffData&) {
    return Unreadable(messages::SDamageTiffHeader);
  } catch (const EReadError&) {
    return Unreadable(OutsideDamage(exif, tiff));
  } catch (const EInvalidJPEGHeader&) {
    return Unreadable(messages::SDamageThumbnailNotJPEG);
  } catch (const EJPEGError&) {
    return Unreadable(messages::SDamageThumbnailNotJPEG);
  } catch (const Exception& e) {
    // The general Exception comes last, so the narrower catches above win, and its own message
    // becomes the damage.
    return Unreadable(e.Message());
  }
  // The block read cleanly and holds a tag or a thumbnail: no note, no damage, HoldsMetadata true.
  if (!exif.IsEmpty()) return {"", "", true};
  // An empty result can still mean IFD0 was passed over, since the reader ends the chain quietly
  // there; that counts as damage.
  if (!HasFirstDirectory(tiff)) return Unreadable(messages::SDamageFirstDirectoryOutside);
  // A block that reads cleanly and holds nothing: empty note and damage, so it alone gives no
  // reason to clean.
  return {};
}

TOrientationReading ReadExifOrientation(const TJPEGHead& head, const TJPEGHeadSegment& segment) {
  return ReadTiffOrientation(head.DataOf(segment).subspan(segment.Identity.SignatureSize));
}

TOrientationReading ReadTiffOrientation(std::span<const std::uint8_t> tiff) {
  TReadOnlyMemoryStream stream(tiff);
  TTiffInfo info;
  try {
    info = ParseTiffHeader(stream);
  } catch (const Exception&) {
    // Any failure in the header means no directory read: DirectoryRead stays false.
    return {};
  }
  if (info.Directories.empty()) return {};
  TTiffDirectory orientation;
  // Only IFD0 is searched, and only its first Orientation entry is taken.
  for (const TTiffDirectoryEntry& entry : info.Directories[0]) {
    if (entry.ID == tagids::Orientation) {
      orientation.push_back(entry);
      break;
    }
  }
  // IFD0 read, but it has no Orientation tag.
  if (orientation.empty()) return {true, false};
  TCustomExifData exif;
  try {
    // A directory of that single entry is loaded, so no other tag can make the load fail.
    exif.Sections(TExifIfdKind::ikPrimary).LoadFromDirectory(info, orientation);
  } catch (const Exception&) {
    // The tag is there but does not load: Orientation stays toUndefined.
    return {true, true};
  }
  return {true, true, exif.Orientation()};
}

}  // namespace vorlanth
