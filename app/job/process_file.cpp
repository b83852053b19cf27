#include "app/job/process_file.h"

#include <cstdint>
#include <optional>

#include "app/job/cleaned_file_view.h"
#include "app/job/output_name.h"
#include "metadata/core/exceptions.h"
#include "metadata/image/cleaned_file_writing.h"
#include "metadata/image/head_cleaning.h"
#include "metadata/jpeg/jpeg_head.h"
#include "metadata/scan/leak_scan.h"
#include "metadata/scan/leak_summary.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/file_times.h"
#include "platform/output_file.h"
#include "platform/regular_file.h"

namespace vorlanth {

namespace {

// The other names of a replaced file are links to the old file, which keeps
// its content: the user must know that the metadata is still found there.
std::string OtherLinksNote(const std::string& fileName, std::uint64_t linkCount) {
  const std::uint64_t others = linkCount - 1;
  return fileName + ": " +
         (others == 1 ? std::string("1 other name of this file (a hard link) still shows")
                      : std::to_string(others) + " other names of this file (hard links) still show") +
         " the old bytes, with all their metadata";
}

// Reads what will be found under the output name, from its first byte.
// Under RemoveEverything any finding fails the file before it takes that
// name; such a file ends at its picture's EOI, so the cheap reach is right
// unless segments were removed from between its scans, whose absence only
// the picture data shows. Otherwise the picture data is read too: the rest
// of the source stays as it was, with whatever lies between or after its
// images.
void ScanWhatIsLeft(TStream& output, const TCleanedHead& cleaned, const TJobOptions& options, TFileResult& result) {
  output.SetPosition(0);
  if (options.Rules.RemoveEverything) {
    CheckCleanedFileHoldsNothing(output,
                                 cleaned.CutsPictureData() ? TLeakScanReach::lrWholeFile : TLeakScanReach::lrEndKnown);
  } else if (options.ScanOutput) {
    result.Left = ScanJPEGForLeaks(output, TLeakScanReach::lrWholeFile);
  }
}

// A file left alone as its own output was read all the same, which may have
// moved its access time. Only its owner may set it back; anyone else is
// told, and the file, which needed no cleaning, does not fail for it.
void GiveBackTimes(TFileStream& file, const TFileTimes& times, TFileResult& result) {
  try {
    SetFileTimes(file, times);
  } catch (const EWriteError& e) {
    result.Notes.push_back(e.what());
  }
}

TFileResult CleanFile(const std::string& fileName, const std::string& outputName, unsigned permissions,
                      const TJobOptions& options) {
  std::optional<TFileStream> source(std::in_place, fileName, TFileMode::fmOpenRead);
  // Taken before the first read, which may move the access time.
  const std::optional<TFileTimes> times =
      options.PreserveTimes ? std::optional<TFileTimes>(ReadFileTimes(*source)) : std::nullopt;
  const TJPEGHead head = ReadJPEGHead(*source);
  TCleanedHead cleaned = CleanJPEGHead(head, options.Rules, *source);
  TFileResult result{cleaned.Changed ? TFileOutcome::foCleaned : TFileOutcome::foUnchanged, outputName, {}};
  for (const std::string& note : cleaned.Notes) result.Notes.push_back(fileName + ": " + note);
  for (const TRemovedPart& part : cleaned.Removed) result.Removed.push_back(part.Text());
  // Nothing to remove from a file that is its own output: rewriting it would
  // give the same bytes, only later and at a risk. A dry run reads the
  // output it would write without writing it.
  if (!cleaned.Changed && (outputName == fileName || options.DryRun)) {
    ScanWhatIsLeft(*source, cleaned, options, result);
    if (times && !options.DryRun) GiveBackTimes(*source, *times, result);
    return result;
  }
  if (options.DryRun) {
    TCleanedFileView view(cleaned, *source);
    ScanWhatIsLeft(view, cleaned, options, result);
    return result;
  }

  TOutputFile output(outputName, permissions);
  WriteCleanedFile(*source, head, cleaned, options.Rules, output.Stream());
  ScanWhatIsLeft(output.Stream(), cleaned, options, result);
  if (times) SetFileTimes(output.Stream(), *times);
  // Windows replaces no file that is open, and with overwrite the source
  // is the file replaced.
  source.reset();
  output.Commit();
  if (const auto& replaced = output.Target().Existing; replaced && replaced->LinkCount > 1) {
    result.Notes.push_back(OtherLinksNote(outputName, replaced->LinkCount));
  }
  return result;
}

}  // namespace

TFileResult ProcessFile(const std::string& fileName, bool overwrite) {
  return ProcessFileWith(fileName, overwrite, {});
}

TFileResult ProcessFileWith(const std::string& fileName, bool overwrite, const TJobOptions& options) {
  // Folders are passed over as the window always did; so are pipes and
  // devices, whose reading could block or never end.
  const std::optional<unsigned> permissions = RegularFilePermissions(fileName);
  if (!permissions) return {};
  try {
    return CleanFile(fileName, OutputFileName(fileName, overwrite), *permissions, options);
  } catch (const EJPEGStructureError& e) {
    // The library speaks of a file without knowing its name.
    throw EJPEGStructureError(fileName + ": " + e.Message());
  }
}

}  // namespace vorlanth
