#include "app/job/process_file.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "app/job/cleaned_file_view.h"
#include "app/job/cleaning_result.h"
#include "app/job/output_name.h"
#include "metadata/cleaning/cleaned_file_writing.h"
#include "metadata/cleaning/head_cleaning.h"
#include "metadata/core/exceptions.h"
#include "metadata/formats/picture_formats.h"
#include "platform/exceptions.h"
#include "platform/file_state.h"
#include "platform/file_stream.h"
#include "platform/file_times.h"
#include "platform/output_file.h"
#include "platform/regular_file.h"
#include "platform/utf8_path.h"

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

// With overwrite the file replaced is the file read: when the user named
// it through a symbolic link, the file the link ends at, never the link.
std::string ReplacedFileName(const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::is_symlink(Utf8Path(fileName), error)) return fileName;
  const std::filesystem::path target = std::filesystem::canonical(Utf8Path(fileName), error);
  return error ? fileName : Utf8String(target);
}

[[noreturn]] void RaiseChanged(const std::string& fileName) {
  throw EWriteError(fileName + ": changed while it was cleaned; left as it is");
}

// The source is opened once and judged by its handle: what is read,
// cleaned and, with overwrite, replaced is the file found at that open.
TFileResult CleanFile(const std::string& fileName, std::unique_ptr<TFileStream> source, const std::string& outputName,
                      const TJobOptions& options) {
  const TFileState opened = StateOfHandle(source->Handle(), fileName);
  // Taken before the first read, which may move the access time.
  const std::optional<TFileTimes> times =
      options.PreserveTimes ? std::optional<TFileTimes>(ReadFileTimes(*source)) : std::nullopt;
  const std::unique_ptr<TPictureLayout> layout = ReadPictureLayout(*source);
  TCleanedHead cleaned = layout->Clean(options.Rules, *source);
  TFileResult result = CleaningResult(fileName, outputName, cleaned);
  // Nothing to remove from a file that is its own output: rewriting it would
  // give the same bytes, only later and at a risk. A dry run reads the
  // output it would write without writing it.
  if (!cleaned.Changed && (outputName == fileName || options.DryRun)) {
    ScanWhatIsLeft(*source, cleaned, options, result);
    if (times && !options.DryRun) GiveBackTimes(*source, *times, result);
    return result;
  }
  // What the output holds is read without reading it back: its new bytes
  // are in memory, the rest is the source's, copied by the system.
  TCleanedFileView output(cleaned, *source);
  if (options.DryRun) {
    ScanWhatIsLeft(output, cleaned, options, result);
    return result;
  }

  const bool overItself = outputName == fileName;
  // A private photo's copy stays private, whatever an earlier copy's bits were.
  TOutputFile written(overItself ? ReplacedFileName(fileName) : outputName, opened.Permissions & 0777);
  // The folder held by the output is the source's: the source's name still
  // gives the file read, and a file replaced is that file, as it was read.
  const std::optional<TFileState> sourceNow = StateOfName(fileName);
  if (!sourceNow || !sourceNow->SameFile(opened)) RaiseChanged(fileName);
  if (overItself && !(written.Target().Existing && written.Target().Existing->State.Unchanged(opened))) {
    RaiseChanged(fileName);
  }
  WriteCleanedFile(*source, *layout, cleaned, options.Rules, written.Stream());
  ScanWhatIsLeft(output, cleaned, options, result);
  if (times) SetFileTimes(written.Stream(), *times);
  // Windows replaces no file that is open, and with overwrite the source
  // is the file replaced.
  source.reset();
  written.Commit([&] {
    if (options.OutputNamed) options.OutputNamed(outputName);
  });
  if (const auto& replaced = written.Target().Existing; replaced && replaced->LinkCount > 1) {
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
  // devices, whose reading could block or never end, found by the handle.
  std::unique_ptr<TFileStream> source = OpenRegularFile(fileName);
  if (!source) return {};
  try {
    const std::string outputName =
        options.OutputName.empty() ? OutputFileName(fileName, overwrite) : options.OutputName;
    return CleanFile(fileName, std::move(source), outputName, options);
  } catch (const EPictureStructureError& e) {
    RaiseNamingTheFile(fileName, e);
  }
}

}  // namespace vorlanth
