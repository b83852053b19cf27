#include "app/job/process_file.h"

#include <sys/stat.h>

#include "app/job/output_name.h"
#include "metadata/exif/exif_data.h"
#include "metadata/image/jpeg_image_ex.h"
#include "platform/output_file.h"

namespace vorlanth {

namespace {

// Folders are passed over as the window always did; so are pipes and
// devices, whose reading could block or never end.
bool IsExistingFile(const std::string& fileName) {
  struct stat info {};
  return ::stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

TFileResult ProcessFile(const std::string& fileName, bool overwrite) {
  if (!IsExistingFile(fileName)) return {};
  const std::string output = OutputFileName(fileName, overwrite);
  TJpegImageEx image;
  image.LoadFromFile(fileName);
  image.ExifData().Clear(false);
  TOutputFile file(output);
  image.SaveToStream(file.Stream());
  file.Commit();
  return {true, output};
}

}  // namespace vorlanth
