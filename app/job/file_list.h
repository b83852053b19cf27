#pragma once

#include <string>
#include <vector>

namespace vorlanth {

// What the paths given to a front end stand for: the command line's
// arguments, the names dropped on a window.
struct TFileList {
  // Every path that is not a searched folder, as given, and the JPEG files
  // found in the folders, in the order of the paths.
  std::vector<std::string> Files;
  // For each of Files, where it stands below the folder it was found in,
  // with "/" between the folders ("trip/day 1/a.jpg"); a path given as a
  // file: its own name. An output folder rebuilds the tree by it.
  std::vector<std::string> Below;
  // Folders (the given ones or those below them) that could not be read.
  struct TFailure {
    std::string Path;
    std::string Message;
  };
  std::vector<TFailure> Failures;
};

// With recursive, a folder stands for the files below it whose names end
// in ".jpg" or ".jpeg" in any case, sorted by path; symbolic links inside it
// are not followed, so the search stays within the folder and ends.
// Without it the paths are taken as they are, without a look at any: the
// batch's plan looks at each name once and passes folders over.
TFileList CollectFiles(const std::vector<std::string>& paths, bool recursive);

}  // namespace vorlanth
