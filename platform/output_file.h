#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/file_stream.h"
#include "platform/save_target.h"

namespace vorlanth {

// How an output file is hidden until it is complete. Where the file system
// allows it, it has no name at all; elsewhere it is named as a temporary
// file beside the output. Tests ask for the second where the first works.
enum class TOutputHiding { ohWithoutNameWherePossible, ohTemporaryName };

// A file that is written in full before it takes its name, so that the name
// shows either what it showed before or the whole new file, whatever
// happens: when the object goes without Commit (a failure, a cancellation),
// the new file goes too. The name is never followed: a symbolic link there,
// or a file of another owner, is refused (see ResolveSaveTarget), and the
// folder is held open from the start, its entries named through that
// handle, so that a folder moved or swapped for a link meanwhile is found
// out rather than written into. Raises EFCreateError naming the file when
// its name is taken by what may not be replaced, or naming the folder and
// the system's reason when no new file can be made in the folder.
class TOutputFile {
 public:
  // The file gets newFilePermissions less the process's umask, whether its
  // name is new or replaces a file, and the running user as its owner: a
  // private photo's copy stays private, and a file planted by another user
  // does not keep its looser bits. Windows has no such bits: a file
  // without write permissions is marked read-only, and one that replaces a
  // file takes its other attributes. There the file is always named as a
  // temporary file until Commit.
  explicit TOutputFile(const std::string& fileName, unsigned newFilePermissions = 0666,
                       TOutputHiding hiding = TOutputHiding::ohWithoutNameWherePossible);
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // The file being written, to read back as well; its errors name the output.
  TFileStream& Stream() { return *FStream; }
  // What the output replaces.
  const TSaveTarget& Target() const { return FTarget; }

  // Gives the file its name (on Windows, closing the stream), then calls
  // named, then makes the folder's record of the name durable. A file that
  // replaces another is first made durable on the disk itself: the user's
  // photo, with overwrite, must never be lost to a crash. A new name puts
  // nothing at risk, and waiting for the disk there would make a batch many
  // times slower than copying the files. Refuses, with EWriteError naming
  // the file, to replace a file that is no longer the one found when this
  // object was made (its identity, size or modification differ: "NAME:
  // changed while it was cleaned; left as it is"), to take a new name that
  // another file took meanwhile, and to name the file in a folder that is
  // no longer found under its name.
  void Commit(const std::function<void()>& named = {});

 private:
  // Links the nameless file under name (in the folder); false when name exists already.
  bool LinkAs(const std::string& name);
  // Raises when the folder's name or the replaced file is not what it was.
  void CheckNothingChanged() const;

  TSaveTarget FTarget;
  unsigned FNewFilePermissions;
  std::unique_ptr<TFileStream> FStream;
  bool FHasName = false;
  // The name the file has until Commit; empty while it has none.
  std::string FTemporaryName;
  // The output's folder, held open from the start (POSIX; -1 on Windows).
  int FFolder = -1;
};

}  // namespace vorlanth
