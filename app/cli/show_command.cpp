#include "app/cli/show_command.h"

#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/cli/cli_texts.h"
#include "app/cli/exif_tag_listing.h"
#include "app/cli/istream_source.h"
#include "app/cli/name_notes.h"
#include "app/cli/progress_line.h"
#include "app/cli/quoted_name.h"
#include "app/cli/segment_listing.h"
#include "app/job/file_message.h"
#include "app/job/source_look.h"
#include "metadata/core/exceptions.h"
#include "metadata/exif/exif_data.h"
#include "metadata/formats/picture_formats.h"
#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "platform/memory_stream.h"
#include "platform/regular_file.h"

namespace vorlanth {

std::unique_ptr<TFileStream> OpenFileToShow(const std::string& path, std::istream* in) {
  if (!NeedsLook(path)) {
    if (in == nullptr) throw EReadError("Cannot read standard input");
    return SpoolWhole(*in);
  }
  std::unique_ptr<TFileStream> stream = OpenRegularFile(path);
  if (!stream) throw EFOpenError("Cannot open file \"" + path + "\". It is no longer a regular file");
  return stream;
}

bool NeedsLook(const std::string& path) { return path != TCommandLine::kStandardInputArgument; }

namespace {

// The tags of the file's first Exif block, read as cleaning reads it: a
// damaged one is told in plain words, with the tags only when the container
// still reads it; raw (--raw): IDs and values as the file holds them rather
// than names and values as a person reads them. A file that cleaning would
// refuse has no tags to list; the scan has told what the file holds, and
// the file does not fail for it.
void ListHeadTags(TStream& stream, std::ostream& out, bool raw) {
  std::optional<TFirstExifBlock> block;
  try {
    block = ReadPictureLayout(stream)->FirstExifBlock(stream);
  } catch (const EPictureStructureError& e) {
    out << "  no Exif tags listed: " << e.Message() << '\n';
    return;
  }
  if (!block) return;
  TReadOnlyMemoryStream data(block->Data);
  TExifData exif;
  try {
    exif.LoadFromStream(data);
  } catch (const std::exception&) {
    exif.Clear();
  }
  if (!block->Damage.empty()) out << "  the first Exif segment is damaged: " << block->Damage << '\n';
  ListExifTags(exif, out, raw);
}

}  // namespace

// The tags come from the head, the rest of the file is read by the scan
// in blocks, as --show --json reads it.
int RunShowCommand(const TCommandLine& line, const TConsole& console) {
  TProgressLine err(console.Err, false);
  bool failed = false;
  for (const std::string& path : line.Paths) {
    if (CancelRequest() != TCancelRequest::crNone) break;
    // Reading a pipe or a device could block or never end.
    if (const TSourceLook source = LookAtSource(path); NeedsLook(path) && source.Kind != TSourceKind::skFile) {
      failed = TellNoFile(path, source, false, err) || failed;
      continue;
    }
    try {
      const std::unique_ptr<TFileStream> stream = OpenFileToShow(path, console.In);
      const TLeakReport report = ScanPictureForLeaks(*stream);
      // Both are read before the name is written, so that a file that
      // fails leaves no half listing.
      std::ostringstream tags;
      ListHeadTags(*stream, tags, line.Raw);
      console.Out << QuotedName(path) << '\n';
      ListSegments(report, console.Out, line.Raw);
      console.Out << tags.str();
    } catch (const ECancelled&) {
      break;
    } catch (const std::exception& e) {
      failed = true;
      err.WriteLine(ProgramLine(MessageNamingFile(path, e.what())));
    }
  }
  return StatusUnlessCancelled(failed ? kExitFailure : kExitSuccess);
}

}  // namespace vorlanth
