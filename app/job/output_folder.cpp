/*
 * Checks whether a folder may take a batch's outputs, then makes that folder and the subfolders a
 * recursive output needs. OutputFolderRefusal compares folders by file identity from StateOfName,
 * not by spelling, so links and other spellings of the same folder are caught. MakeOutputFolder
 * must run before MakeOutputSubfolders, which only makes the levels below it. Output paths are
 * joined with OutputInFolder.
 */
#include "app/job/output_folder.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/job/file_name_parts.h"
#include "platform/file_state.h"
#include "platform/folder_creation.h"
#include "platform/utf8_path.h"

namespace vorlanth {

namespace fs = std::filesystem;

namespace {

std::string FolderOf(const std::string& path) {
  const std::string folder(ExtractFilePath(path));
  // A bare name has an empty folder part, which stands for the current folder.
  return folder.empty() ? "." : folder;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  // Any error, a missing path included, counts as not a folder.
  return fs::is_directory(Utf8Path(path), error);
}

}  // namespace

std::string OutputInFolder(const std::string& folder, const std::string& below) {
  return Utf8String((Utf8Path(folder) / Utf8Path(below)).make_preferred());
}

std::string OutputFolderRefusal(const std::string& folder, const std::vector<std::string>& paths, bool recursive) {
  std::error_code error;
  const bool exists = fs::exists(Utf8Path(folder), error);
  if (exists && !IsFolder(folder)) return folder + ": not a folder, so no output can go there";
  // A folder yet to be made lies where its parent lies.
  const std::string probe = exists ? folder : FolderOf(folder);
  const std::optional<TFileState> probeState = StateOfName(probe);
  // An empty optional means the folder to judge, or the parent of a folder yet to be made, cannot
  // be looked at.
  if (!probeState) return folder + ": cannot be made, since its parent folder " + probe + " is not there";
  for (const std::string& path : paths) {
    if (recursive && IsFolder(path)) {
      const std::optional<TFileState> searched = StateOfName(path);
      // A searched folder whose state cannot be read is passed over rather than refused.
      if (!searched) continue;
      const fs::path start = fs::weakly_canonical(Utf8Path(probe), error);
      // Walks from the output folder, resolved where possible, up to the root, and refuses when
      // any level is the searched folder itself. If resolving fails, the walk starts from the path
      // as given.
      for (fs::path at = error ? Utf8Path(probe) : start;; at = at.parent_path()) {
        if (const auto state = StateOfName(Utf8String(at)); state && state->SameFile(*searched)) {
          return folder + ": inside the folder " + path +
                 " that --recursive searches; a run would clean its own outputs as photos";
        }
        // Only the root is its own parent, so the walk stops there after checking it.
        if (at == at.parent_path()) break;
      }
    } else if (exists && !IsFolder(path)) {
      const std::optional<TFileState> source = StateOfName(FolderOf(path));
      if (source && source->SameFile(*probeState)) {
        return folder + ": the folder of " + path + "; its output would replace it";
      }
    }
  }
  return "";
}

void MakeOutputFolder(const std::string& folder) {
  if (!IsFolder(folder)) MakeFolder(folder, 0777);
}

void MakeOutputSubfolders(const std::string& folder, const std::string& file, const std::string& below) {
  // The source folder that each output folder rebuilds, deepest first.
  std::vector<fs::path> sources;
  fs::path source = Utf8Path(file).parent_path();
  std::string::size_type slash = below.find('/');
  std::vector<std::string> levels;
  // Each '/' in below ends one level, so "a/b/c.jpg" gives "a" and then "a/b".
  for (; slash != std::string::npos; slash = below.find('/', slash + 1)) levels.push_back(below.substr(0, slash));
  // Pairs the levels with source folders, deepest first: for "/x/a/b/c.jpg" these are /x/a/b, then
  // /x/a.
  for (std::size_t i = 0; i < levels.size(); ++i, source = source.parent_path()) sources.push_back(source);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Reverses the order, so level "a" takes /x/a's bits. A source that cannot be read falls back
    // to 0777.
    const std::optional<TFileState> state = StateOfName(Utf8String(sources[levels.size() - 1 - i]));
    MakeFolder(OutputInFolder(folder, levels[i]), state ? state->Permissions : 0777);
  }
}

}  // namespace vorlanth
