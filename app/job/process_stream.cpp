#include "app/job/process_stream.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "app/job/cleaned_file_view.h"
#include "app/job/cleaning_result.h"
#include "app/job/spooled_input.h"
#include "metadata/core/exceptions.h"
#include "metadata/image/cleaned_head_check.h"
#include "metadata/image/head_cleaning.h"
#include "metadata/jpeg/jpeg_head.h"
#include "platform/cancellation.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

constexpr std::size_t kBlock = 256 * 1024;

// The output's head as it will leave: the new head, then the source up to
// the end of the first scan header. Walked as a file's written head is.
void CheckOutputHead(const TJPEGHead& head, const TCleanedHead& cleaned, const TCleaningRules& rules, TStream& output) {
  std::vector<std::uint8_t> bytes(cleaned.Bytes.size() +
                                  static_cast<std::size_t>(head.ScanHeaderEnd - cleaned.Pieces.at(1).Offset));
  output.SetPosition(0);
  output.ReadBuffer(bytes.data(), bytes.size());
  CheckCleanedHead(WalkJPEGHead(bytes), head, rules);
}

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
  const TJPEGHead head = ReadJPEGHead(input);
  const bool judgedWhole = options.Rules.RemoveEverything;
  if (judgedWhole) input.ReadToEnd();
  const TCleanedHead cleaned = CleanJPEGHead(head, options.Rules, input);
  TFileResult result = CleaningResult(inputName, outputName, cleaned);
  // The output as it leaves: the input itself, or the view of the cleaned
  // file over it. A view takes the input's size when it is made, so the
  // scan after the pass gets one of its own, made once the input has ended.
  const auto withOutput = [&](const std::function<void(TStream&)>& use) {
    if (!cleaned.Changed) return use(input);
    TCleanedFileView view(cleaned, input);
    use(view);
  };
  if (cleaned.Changed) withOutput([&](TStream& output) { CheckOutputHead(head, cleaned, options.Rules, output); });
  if (judgedWhole) withOutput([&](TStream& output) { ScanWhatIsLeft(output, cleaned, options, result); });
  withOutput([&](TStream& output) { PassThrough(output, out, outputName); });
  if (!judgedWhole) withOutput([&](TStream& output) { ScanWhatIsLeft(output, cleaned, options, result); });
  return result;
}

}  // namespace

TFileResult ProcessStream(TStream& source, const std::string& inputName, const std::string& outputName,
                          std::ostream& out, const TJobOptions& options) {
  TSpooledInput input(source);
  try {
    return CleanStream(input, inputName, outputName, out, options);
  } catch (const EJPEGStructureError& e) {
    // The library speaks of a file without knowing its name.
    throw EJPEGStructureError(inputName + ": " + e.Message());
  }
}

}  // namespace vorlanth
