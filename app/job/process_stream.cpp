#include "app/job/process_stream.h"

#include <memory>
#include <vector>

#include "app/job/cleaning_result.h"
#include "app/job/spooled_input.h"
#include "metadata/cleaning/cleaned_file_writing.h"
#include "metadata/core/exceptions.h"
#include "metadata/formats/picture_formats.h"
#include "platform/cancellation.h"
#include "platform/exceptions.h"
#include "platform/spool_file.h"

namespace vorlanth {

namespace {

constexpr std::size_t kBlock = 256 * 1024;

void PassThrough(TStream& output, std::ostream& out, const std::string& outputName) {
  std::vector<char> block(kBlock);
  output.SetPosition(0);
  for (std::size_t read = output.Read(block.data(), block.size()); read != 0;
       read = output.Read(block.data(), block.size())) {
    out.write(block.data(), static_cast<std::streamsize>(read));
    if (!out) throw EWriteError("Cannot write " + outputName);
    StopIfCancelled();
  }
  out.flush();
  if (!out) throw EWriteError("Cannot write " + outputName);
}

TFileResult CleanStream(TSpooledInput& input, const std::string& inputName, const std::string& outputName,
                        std::ostream& out, const TJobOptions& options) {
  // Every format's walk measures its structure against the file's size,
  // and JPEG's rules read between the picture's scans: the layout is known
  // only once the input has ended.
  RefuseUnlessPicture(input);
  input.ReadToEnd();
  const std::unique_ptr<TPictureLayout> layout = ReadPictureLayout(input);
  const TCleanedHead cleaned = layout->Clean(options.Rules, input);
  TFileResult result = CleaningResult(inputName, outputName, cleaned);
  // Written and checked as a named file is, into a file of its own, so
  // that nothing leaves before the format's check has passed.
  const std::unique_ptr<TFileStream> output = OpenSpoolFile();
  WriteCleanedFile(input.Spool(), *layout, cleaned, options.Rules, *output);
  const bool judgedWhole = options.Rules.RemoveEverything;
  if (judgedWhole) ScanWhatIsLeft(*output, cleaned, options, result);
  PassThrough(*output, out, outputName);
  if (!judgedWhole) ScanWhatIsLeft(*output, cleaned, options, result);
  return result;
}

}  // namespace

TFileResult ProcessStream(TStream& source, const std::string& inputName, const std::string& outputName,
                          std::ostream& out, const TJobOptions& options) {
  TSpooledInput input(source);
  try {
    return CleanStream(input, inputName, outputName, out, options);
  } catch (const EPictureStructureError& e) {
    RaiseNamingTheFile(inputName, e);
  }
}

}  // namespace vorlanth
