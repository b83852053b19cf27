/*
 * Writes the tag listing of --show. For each section of the Exif container it writes a title, then
 * each tag, either as a readable name and value or, raw, as a hex ID, type name, element count and
 * printable value text. It ends with the thumbnail's size when there is one. Section titles, type
 * names and GPS reference letters come from the helpers here; tag names come from ExifTagName.
 */
#include "app/cli/exif_tag_listing.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "app/cli/exif_tag_names.h"
#include "app/cli/readable_value.h"
#include "metadata/scan/printable_text.h"
#include "platform/jpeg_image.h"

namespace vorlanth {

namespace {

const char* SectionTitle(TExifIfdKind kind) {
  switch (kind) {
    case TExifIfdKind::ikPrimary:
      return "IFD0 (main image)";
    case TExifIfdKind::ikExif:
      return "Exif";
    case TExifIfdKind::ikInterop:
      return "Interoperability";
    case TExifIfdKind::ikGps:
      return "GPS";
    case TExifIfdKind::ikThumbnail:
      return "IFD1 (thumbnail)";
  }
  return "?";
}

// The table is indexed by type number minus one, so 1 is BYTE and 13 is IFD; 0 or any number above
// 13 gives its number, as in "type 14".
std::string TypeName(TExifDataType type) {
  static constexpr const char* kNames[] = {"BYTE",   "ASCII", "SHORT",     "LONG",  "RATIONAL", "SBYTE", "UNDEFINED",
                                           "SSHORT", "SLONG", "SRATIONAL", "FLOAT", "DOUBLE",   "IFD"};
  const auto number = static_cast<unsigned>(type);
  if (number >= 1 && number <= std::size(kNames)) return kNames[number - 1];
  return "type " + std::to_string(number);
}

// A coordinate's reference letter is the tag one below it, in its section.
std::string ReadableTagValue(const TExifSection& section, const TExifTag& tag) {
  const std::string name = ExifTagName(section.Kind(), tag.ID());
  // ID 0 has no tag below it, and the check on ID > 0 keeps the subtraction from wrapping round to
  // 0xFFFF.
  const std::string ref = section.Kind() == TExifIfdKind::ikGps && tag.ID() > 0
                              ? section.GetStringValue(static_cast<std::uint16_t>(tag.ID() - 1))
                              : std::string();
  return name + " = " + PrintableValue(ReadableValue(name, tag.AsString(), ref));
}

}  // namespace

void ListExifTags(const TExifData& data, std::ostream& out, bool raw) {
  if (data.IsEmpty()) return;
  out << "  every tag of the first Exif segment\n";
  for (const TExifSection* section : data) {
    out << "    " << SectionTitle(section->Kind()) << '\n';
    for (const TExifTag* tag : *section) {
      if (!raw) {
        out << "      " << ReadableTagValue(*section, *tag) << '\n';
        continue;
      }
      // "0x%04X" of a 16-bit ID writes six characters plus the terminating null, so eight bytes
      // hold it.
      char id[8];
      std::snprintf(id, sizeof id, "0x%04X", tag->ID());
      // One short line per value: control characters would steer the
      // terminal, and a MakerNote's hex text would fill the screen.
      out << "      " << id << "  " << TypeName(tag->DataType()) << " x" << tag->ElementCount() << "  "
          << PrintableValue(tag->AsString()) << '\n';
    }
  }
  // A size line is written only for a thumbnail that is present and not empty.
  if (const TJPEGImage* thumbnail = data.ExistingThumbnail(); thumbnail != nullptr && !thumbnail->Empty()) {
    out << "    thumbnail: " << thumbnail->Width() << " x " << thumbnail->Height() << " pixels\n";
  }
}

}  // namespace vorlanth
