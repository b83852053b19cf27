#pragma once

#include <string>

#include "app/job/file_job.h"
#include "app/job/output_name.h"
#include "metadata/exif/exif_data.h"
#include "metadata/image/jpeg_image_ex.h"
#include "platform/regular_file.h"

namespace vorlanth::test {

// The cleaning of the program's job, saved straight under the output name
// instead of safely through a temporary file, for the window's tests on a
// system where the job's safe saving does not run yet. It reads and writes
// the file system with the names the window hands it, as the job does.
inline TFileResult CleanUnsafely(const std::string& fileName, bool overwrite) {
  if (!IsRegularFile(fileName)) return {};
  const std::string output = OutputFileName(fileName, overwrite);
  TJpegImageEx image;
  image.LoadFromFile(fileName);
  const bool changed = !image.ExifData().IsEmpty();
  image.ExifData().Clear(false);
  image.SaveToFile(output);
  return {changed ? TFileOutcome::foCleaned : TFileOutcome::foUnchanged, output};
}

}  // namespace vorlanth::test
