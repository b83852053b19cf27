#include "app/cli/file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/job/file_name_parts.h"
#include "platform/ascii_case.h"
#include "platform/utf8_path.h"

namespace vorlanth {

namespace fs = std::filesystem;

namespace {

bool HasJpegExtension(const std::string& name) {
  const std::string_view extension = std::string_view(name).substr(ExtensionStart(name));
  return SameTextIgnoringAsciiCase(extension, ".jpg") || SameTextIgnoringAsciiCase(extension, ".jpeg");
}

void SearchFolder(const fs::path& folder, std::vector<fs::path>& found, std::vector<TFileList::TFailure>& failures) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  // One unreadable folder costs only its own files.
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    const fs::path& path = entries->path();
    std::error_code unknown;
    const fs::file_status status = entries->symlink_status(unknown);
    if (fs::is_directory(status)) {
      SearchFolder(path, found, failures);
    } else if (fs::is_regular_file(status) && HasJpegExtension(Utf8String(path.filename()))) {
      found.push_back(path);
    } else if (unknown && unknown != std::errc::no_such_file_or_directory) {
      // One the system would not look at (a path too long) goes on, so the
      // batch tells why it was not cleaned; one that went away meanwhile is
      // passed over.
      found.push_back(path);
    }
  }
  if (error) failures.push_back({Utf8String(folder), error.message()});
}

}  // namespace

TFileList CollectFiles(const std::vector<std::string>& paths, bool recursive) {
  TFileList list;
  if (!recursive) {
    list.Files = paths;
    return list;
  }
  for (const std::string& path : paths) {
    std::error_code error;
    if (!fs::is_directory(Utf8Path(path), error)) {
      list.Files.push_back(path);
    } else {
      std::vector<fs::path> found;
      SearchFolder(Utf8Path(path), found, list.Failures);
      // Path order compares folder by folder, so a folder's files stay together.
      std::sort(found.begin(), found.end());
      for (const fs::path& file : found) list.Files.push_back(Utf8String(file));
    }
  }
  return list;
}

}  // namespace vorlanth
