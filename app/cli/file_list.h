#pragma once

#include <string>
#include <vector>

namespace vorlanth {

// What the paths on the command line stand for.
struct TFileList {
  // Every path that is not a folder, as given, and the JPEG files found in
  // the folders, in the order of the paths.
  std::vector<std::string> Files;
  // Folders given while folders are not searched.
  std::vector<std::string> PassedFolders;
  // Folders (the given ones or those below them) that could not be read.
  struct TFailure {
    std::string Path;
    std::string Message;
  };
  std::vector<TFailure> Failures;
};

// Sorts the paths into files and folders. With recursive, a folder stands
// for the files below it whose names end in ".jpg" or ".jpeg" in any case,
// sorted by path; symbolic links inside it are not followed, so the search
// stays within the folder and ends.
TFileList CollectFiles(const std::vector<std::string>& paths, bool recursive);

}  // namespace vorlanth
