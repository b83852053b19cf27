#pragma once

#include <filesystem>
#include <string>

#include "app/job/file_job.h"
#include "app/job/output_name.h"
#include "app/job/safe_save.h"
#include "platform/jpeg_error.h"
#include "tests/support/temp_folder.h"

namespace vorlanth::test {

inline constexpr const char* kNotAJpegMessage = "Not a JPEG file";

// A stand-in for the cleaning job where only the front ends are under test:
// a name that is not an existing file is passed over, a file that does not
// begin like a JPEG raises EJPEGError, and any other is copied as it is
// under its output name.
inline TFileResult CopyingFileJob(const std::string& fileName, bool overwrite) {
  if (!std::filesystem::is_regular_file(fileName)) return {};
  const std::vector<std::uint8_t> bytes = ReadFile(fileName);
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) throw EJPEGError(kNotAJpegMessage);
  const std::string output = OutputFileName(fileName, overwrite);
  SaveFileSafely(output, [&](TStream& stream) { stream.WriteBuffer(bytes); });
  return {true, output};
}

// The smallest file that CopyingFileJob takes for a JPEG: SOI, EOI.
inline void WriteJpegFile(const std::string& fileName) { WriteFile(fileName, {0xFF, 0xD8, 0xFF, 0xD9}); }

}  // namespace vorlanth::test
