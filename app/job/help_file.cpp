#include "app/job/help_file.h"

#include <filesystem>

#include "app/job/path_style.h"
#include "platform/utf8_path.h"

namespace vorlanth {

std::string HelpFileName(std::string_view programFolder) {
  // An installation's documentation folder is absolute; a zip's README
  // stands beside the program, wherever it was unpacked.
  const std::string_view help = VORLANTH_HELP_FILE;
  if (Utf8Path(std::string(help)).is_absolute() || programFolder.empty()) return std::string(help);
  const TPathStyle& style = TPathStyle::System();
  const bool endsWithDelimiter = style.FolderDelimiters.find(programFolder.back()) != std::string_view::npos;
  return std::string(programFolder) + (endsWithDelimiter ? "" : std::string(1, style.Separator)) + std::string(help);
}

}  // namespace vorlanth
