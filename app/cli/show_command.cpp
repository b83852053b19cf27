#include "app/cli/show_command.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/cli/cli_texts.h"
#include "app/cli/name_notes.h"
#include "app/cli/progress_line.h"
#include "app/cli/quoted_name.h"
#include "app/job/file_message.h"
#include "app/job/source_look.h"
#include "metadata/xmp/xmp_packet.h"
#include "metadata/xmp/xmp_schema.h"
#include "platform/cancellation.h"
#include "platform/jpeg_image.h"
#include "platform/memory_stream.h"
#include "platform/unicode.h"

namespace vorlanth {

namespace {

constexpr std::size_t kMaxValueLength = 96;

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

std::string TypeName(TExifDataType type) {
  static constexpr const char* kNames[] = {"BYTE",   "ASCII", "SHORT",     "LONG",  "RATIONAL", "SBYTE", "UNDEFINED",
                                           "SSHORT", "SLONG", "SRATIONAL", "FLOAT", "DOUBLE",   "IFD"};
  const auto number = static_cast<unsigned>(type);
  if (number >= 1 && number <= std::size(kNames)) return kNames[number - 1];
  return "type " + std::to_string(number);
}

// One line per value: control characters would break the listing, and a
// MakerNote's hex text would fill the screen.
std::string Printable(const std::string& text) {
  std::string shown;
  for (char c : text.substr(0, kMaxValueLength)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '.' : c;
  }
  if (text.size() > kMaxValueLength) shown += "... (" + std::to_string(text.size()) + " characters)";
  return shown;
}

std::string FormName(TXMPPropertyForm form) {
  switch (form) {
    case TXMPPropertyForm::pfSimple:
      return "";
    case TXMPPropertyForm::pfStructure:
      return " (structure)";
    case TXMPPropertyForm::pfAlternatives:
      return " (alternatives)";
    case TXMPPropertyForm::pfUnorderedArray:
      return " (bag)";
    case TXMPPropertyForm::pfOrderedArray:
      return " (sequence)";
  }
  return "";
}

void DescribeProperty(TXMPProperty& property, const std::string& name, const std::string& indent, std::ostream& out) {
  const TXMPPropertyForm form = property.Form();
  out << indent << name << FormName(form);
  if (form == TXMPPropertyForm::pfStructure) {
    out << '\n';
    for (int i = 0; i < property.SubPropertyCount(); ++i) {
      TXMPProperty& field = property.SubProperties(i);
      DescribeProperty(field, Utf16ToUtf8(field.Name()), indent + "  ", out);
    }
  } else {
    out << " = " << Printable(Utf16ToUtf8(property.ReadValue())) << '\n';
  }
}

void DescribeTags(const TExifData& data, std::ostream& out) {
  if (data.IsEmpty()) {
    out << "  no Exif tags\n";
    return;
  }
  for (const TExifSection* section : data) {
    out << "  " << SectionTitle(section->Kind()) << '\n';
    for (const TExifTag* tag : *section) {
      char id[8];
      std::snprintf(id, sizeof id, "0x%04X", tag->ID());
      out << "    " << id << "  " << TypeName(tag->DataType()) << " x" << tag->ElementCount() << "  "
          << Printable(tag->AsString()) << '\n';
    }
  }
  if (const TJPEGImage* thumbnail = data.ExistingThumbnail(); thumbnail != nullptr && !thumbnail->Empty()) {
    out << "  thumbnail: " << thumbnail->Width() << " x " << thumbnail->Height() << " pixels\n";
  }
}

void DescribeXMP(TXMPPacket& packet, std::ostream& out) {
  if (packet.IsEmpty()) {
    out << "  no XMP properties\n";
    return;
  }
  out << "  XMP\n";
  for (int s = 0; s < packet.SchemaCount(); ++s) {
    TXMPSchema& schema = packet.Schemas(s);
    const std::string prefix = schema.PreferredPrefix().empty() ? schema.NamespaceURI() : schema.PreferredPrefix();
    for (int p = 0; p < schema.PropertyCount(); ++p) {
      TXMPProperty& property = schema.Properties(p);
      DescribeProperty(property, prefix + ":" + Utf16ToUtf8(property.Name()), "    ", out);
    }
  }
}

}  // namespace

void DescribeMetadata(TExifData& data, std::ostream& out) {
  DescribeTags(data, out);
  DescribeXMP(data.XMPPacket(), out);
}

int RunShowCommand(const TCommandLine& line, const TConsole& console) {
  TProgressLine err(console.Err, false);
  bool failed = false;
  for (const std::string& path : line.Paths) {
    if (CancelRequest() != TCancelRequest::crNone) break;
    // Reading a pipe or a device could block or never end.
    if (const TSourceLook source = LookAtSource(path); source.Kind != TSourceKind::skFile) {
      failed = TellNoFile(path, source, false, err) || failed;
      continue;
    }
    try {
      TMemoryStream stream;
      stream.LoadFromFile(path);
      TExifData data;
      data.ReadJPEGMetadata(stream);
      console.Out << QuotedName(path) << '\n';
      DescribeMetadata(data, console.Out);
    } catch (const std::exception& e) {
      failed = true;
      err.WriteLine(ProgramLine(MessageNamingFile(path, e.what())));
    }
  }
  return StatusUnlessCancelled(failed ? kExitFailure : kExitSuccess);
}

}  // namespace vorlanth
