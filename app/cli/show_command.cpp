#include "app/cli/show_command.h"

#include <exception>
#include <string>

#include "app/cli/cli_texts.h"
#include "app/cli/exif_tag_listing.h"
#include "app/cli/name_notes.h"
#include "app/cli/progress_line.h"
#include "app/cli/quoted_name.h"
#include "app/cli/segment_listing.h"
#include "app/job/file_message.h"
#include "app/job/source_look.h"
#include "metadata/scan/leak_scan.h"
#include "platform/cancellation.h"
#include "platform/memory_stream.h"

namespace vorlanth {

void DescribeMetadata(const TLeakReport& report, const TExifData& data, std::ostream& out, bool raw) {
  ListSegments(report, out, raw);
  ListExifTags(data, out, raw);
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
      // Both are read before the name is written, so that a file that
      // fails leaves no half listing.
      const TLeakReport report = ScanJPEGForLeaks(stream);
      stream.SetPosition(0);
      TExifData data;
      data.ReadJPEGMetadata(stream);
      console.Out << QuotedName(path) << '\n';
      DescribeMetadata(report, data, console.Out, line.Raw);
    } catch (const std::exception& e) {
      failed = true;
      err.WriteLine(ProgramLine(MessageNamingFile(path, e.what())));
    }
  }
  return StatusUnlessCancelled(failed ? kExitFailure : kExitSuccess);
}

}  // namespace vorlanth
