#pragma once

#include <string>
#include <vector>

namespace vorlanth {

// The folder that -o/--output-dir gives a batch: each output goes there
// under its source's own name (the folder keeps them apart from their
// sources, so no _Ex is added), a file found by -r at its place in the tree
// below the folder named.

// The output of a file found at below (TFileList::Below) in folder.
std::string OutputInFolder(const std::string& folder, const std::string& below);

// Why folder may not take the outputs of a batch over paths (with
// recursive, the named folders are searched), beginning with the folder's
// name; empty when it may. Refused: no folder, the folder of a named file
// (an output would replace its source) and a searched folder or one inside
// it (a run would clean its own outputs). Folders meet by identity, so
// links and other spellings are seen; a folder yet to be made is judged by
// its parent.
std::string OutputFolderRefusal(const std::string& folder, const std::vector<std::string>& paths, bool recursive);

// Makes folder when it is missing, as cp -r and rsync make their
// destination: the folder itself (with 0777 less the umask), never its
// parents, so a mistyped path makes no tree. EFCreateError naming it.
void MakeOutputFolder(const std::string& folder);

// Makes the folders between folder and the output of file, found at below,
// each with the permission bits of the source folder it rebuilds, less the
// umask. EFCreateError naming a folder that cannot be made, or where a link
// or a file stands (a link is never followed).
void MakeOutputSubfolders(const std::string& folder, const std::string& file, const std::string& below);

}  // namespace vorlanth
