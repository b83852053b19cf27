#include "app/job/process_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/job/output_name.h"
#include "metadata/core/exceptions.h"
#include "metadata/image/head_cleaning.h"
#include "metadata/jpeg/jpeg_head.h"
#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/output_file.h"

namespace vorlanth {

namespace {

// Folders are passed over as the window always did; so are pipes and
// devices, whose reading could block or never end.
bool IsExistingFile(const std::string& fileName, unsigned& permissions) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  permissions = info.st_mode & 0777;
  return true;
}

// Writes the cleaned head and the picture data behind it, then walks the
// output's head as the file holds it: the cleaned head from memory, then
// the bytes the kernel copied up to the end of the scan header, read back
// (the source may have changed since its head was read). Reading the whole
// head back would only give again what is in memory.
void WriteCleanedFile(TFileStream& source, const TJPEGHead& head, std::vector<std::uint8_t> outputHead,
                      TFileStream& output) {
  output.WriteBuffer(outputHead);
  output.CopyRangeFrom(source, head.RestOffset, source.Size() - head.RestOffset);
  const std::size_t written = outputHead.size();
  outputHead.resize(written + static_cast<std::size_t>(head.ScanHeaderEnd - head.RestOffset));
  output.ReadBufferAt(static_cast<std::int64_t>(written), outputHead.data() + written, outputHead.size() - written);
  CheckCleanedHead(WalkJPEGHead(outputHead), head);
}

void WriteCopy(TFileStream& source, const TJPEGHead& head, TFileStream& output) {
  output.CopyWholeFrom(source);
  std::vector<std::uint8_t> copied(head.Bytes.size());
  output.SetPosition(0);
  output.ReadBuffer(copied.data(), copied.size());
  if (copied != head.Bytes) throw EWriteError("Cannot write \"" + output.FileName() + "\". The copy is not its source");
}

// The other names of a replaced file are links to the old file, which keeps
// its content: the user must know that the metadata is still found there.
std::string OtherLinksNote(const std::string& fileName, std::uint64_t linkCount) {
  const std::uint64_t others = linkCount - 1;
  return fileName + ": " +
         (others == 1 ? std::string("1 other name of this file (a hard link) still shows")
                      : std::to_string(others) + " other names of this file (hard links) still show") +
         " the old bytes, with all their metadata";
}

TFileResult CleanFile(const std::string& fileName, const std::string& outputName, unsigned permissions) {
  TFileStream source(fileName, TFileMode::fmOpenRead);
  const TJPEGHead head = ReadJPEGHead(source);
  TCleanedHead cleaned = CleanJPEGHead(head);
  TFileResult result{cleaned.Changed ? TFileOutcome::foCleaned : TFileOutcome::foUnchanged, outputName, {}};
  for (const std::string& note : cleaned.Notes) result.Notes.push_back(fileName + ": " + note);
  // Nothing to remove from a file that is its own output: rewriting it would
  // give the same bytes, only later and at a risk.
  if (!cleaned.Changed && outputName == fileName) return result;

  TOutputFile output(outputName, permissions);
  if (cleaned.Changed) {
    WriteCleanedFile(source, head, std::move(cleaned.Bytes), output.Stream());
  } else {
    WriteCopy(source, head, output.Stream());
  }
  output.Commit();
  if (const auto& replaced = output.Target().Existing; replaced && replaced->LinkCount > 1) {
    result.Notes.push_back(OtherLinksNote(outputName, replaced->LinkCount));
  }
  return result;
}

}  // namespace

TFileResult ProcessFile(const std::string& fileName, bool overwrite) {
  unsigned permissions = 0;
  if (!IsExistingFile(fileName, permissions)) return {};
  try {
    return CleanFile(fileName, OutputFileName(fileName, overwrite), permissions);
  } catch (const EJPEGStructureError& e) {
    // The library speaks of a file without knowing its name.
    throw EJPEGStructureError(fileName + ": " + e.Message());
  }
}

}  // namespace vorlanth
