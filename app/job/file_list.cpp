#include "app/job/file_list.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/job/file_name_parts.h"
#include "platform/ascii_case.h"
#include "platform/utf8_path.h"

namespace vorlanth {

namespace fs = std::filesystem;

namespace {

// Only picks the candidates in a folder: each file's format is told by its
// signature when it is read.
bool HasPictureExtension(const std::string& name) {
  const std::string_view extension = std::string_view(name).substr(ExtensionStart(name));
  for (const char* picture : {".jpg", ".jpeg", ".png", ".webp", ".heic", ".heif", ".avif"}) {
    if (SameTextIgnoringAsciiCase(extension, picture)) return true;
  }
  return false;
}

// The entry's own type (a link is not followed) as the folder's listing
// told it, which spares a call to the system per file where the file system
// tells (most do); the others are asked. fs::file_type::none with error set
// when the system could not say.
fs::file_type OwnType(const fs::directory_entry& entry, std::error_code& error) {
  if (entry.is_symlink(error)) return fs::file_type::symlink;
  if (!error && entry.is_directory(error)) return fs::file_type::directory;
  if (!error && entry.is_regular_file(error)) return fs::file_type::regular;
  return error ? fs::file_type::none : fs::file_type::unknown;
}

// Files are found in path order, which compares folder by folder: each
// folder's entries are taken sorted by name, a subfolder's files in its
// place. Sorting the whole paths, part by part, cost more than the search.
void SearchFolder(const fs::path& folder, const std::string& below, TFileList& list) {
  struct TEntry {
    std::string Name;
    fs::path Path;
    fs::file_type Type;
    std::error_code Unknown;
  };
  std::vector<TEntry> listed;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  // One unreadable folder costs only its own files.
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    TEntry& entry = listed.emplace_back();
    entry.Path = entries->path();
    entry.Name = Utf8String(entry.Path.filename());
    entry.Type = OwnType(*entries, entry.Unknown);
  }
  std::sort(listed.begin(), listed.end(), [](const TEntry& a, const TEntry& b) { return a.Name < b.Name; });
  for (const TEntry& entry : listed) {
    if (entry.Type == fs::file_type::directory) {
      SearchFolder(entry.Path, below + entry.Name + "/", list);
    } else if ((entry.Type == fs::file_type::regular && HasPictureExtension(entry.Name)) ||
               (entry.Unknown && entry.Unknown != std::errc::no_such_file_or_directory)) {
      // One the system would not look at (a path too long) goes on, so the
      // batch tells why it was not cleaned; one that went away meanwhile is
      // passed over.
      list.Files.push_back(Utf8String(entry.Path));
      list.Below.push_back(below + entry.Name);
    }
  }
  if (error) list.Failures.push_back({Utf8String(folder), error.message()});
}

}  // namespace

TFileList CollectFiles(const std::vector<std::string>& paths, bool recursive) {
  TFileList list;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!recursive || !fs::is_directory(Utf8Path(path), error)) {
      list.Files.push_back(path);
      list.Below.emplace_back(ExtractFileName(path));
    } else {
      SearchFolder(Utf8Path(path), "", list);
    }
  }
  return list;
}

}  // namespace vorlanth
