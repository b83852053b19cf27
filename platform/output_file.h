#pragma once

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
// the new file goes too. When the name is a symbolic link, the file it
// points to is replaced and the link stays; a link to nothing is refused
// (see ResolveSaveTarget). Raises EFCreateError naming the file when its
// name is taken by what is no file, or naming the folder and the system's
// reason when no new file can be made in the folder.
class TOutputFile {
 public:
  // A file that takes a new name gets newFilePermissions less the process's
  // umask; one that replaces a file takes that file's permission bits and
  // owners (where the system allows), and is private until then. Windows
  // has no such bits: a new file without write permissions is marked
  // read-only, and one that replaces a file takes its attributes. There
  // the file is always named as a temporary file until Commit.
  explicit TOutputFile(const std::string& fileName, unsigned newFilePermissions = 0666,
                       TOutputHiding hiding = TOutputHiding::ohWithoutNameWherePossible);
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // The file being written, to read back as well; its errors name the output.
  TFileStream& Stream() { return *FStream; }
  // What the output replaces.
  const TSaveTarget& Target() const { return FTarget; }

  // Gives the file its name (on Windows, closing the stream). A file that replaces another is first made
  // durable on the disk, and the folder's record of the new name after:
  // the user's photo itself, with overwrite, must never be lost to a crash.
  // A new name puts nothing at risk, and waiting for the disk there would
  // make a batch many times slower than copying the files. Raises
  // EWriteError naming the file.
  void Commit();

 private:
  // Links the nameless file under name; false when name exists already.
  bool LinkAs(const std::string& name);

  TSaveTarget FTarget;
  unsigned FNewFilePermissions;
  std::unique_ptr<TFileStream> FStream;
  bool FHasName = false;
  // The name the file has until Commit; empty while it has none.
  std::string FTemporaryName;
};

}  // namespace vorlanth
