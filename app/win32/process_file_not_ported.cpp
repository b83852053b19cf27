#include "app/job/process_file.h"
#include "platform/exceptions.h"
#include "platform/regular_file.h"

namespace vorlanth {

// The cleaning job of a Windows build made before the job's writing works
// on Windows (the platform's output file and its copies inside the kernel
// are POSIX calls so far): the window runs and takes drops, and each
// existing file is refused with a message that says why. CMake puts it in
// place of app/job/process_file.cpp only while that is left out of the
// Windows build.
TFileResult ProcessFile(const std::string& fileName, bool /*overwrite*/) {
  if (!IsRegularFile(fileName)) return {};
  throw Exception(fileName + ": this Windows build cannot save the cleaned files yet");
}

}  // namespace vorlanth
