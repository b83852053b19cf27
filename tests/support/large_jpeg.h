#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "metadata/jpeg/jpeg_head.h"
#include "platform/file_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/samples.h"
#include "tests/support/temp_folder.h"

namespace vorlanth::test {

// A sample photograph's bytes up to its end-of-image marker.
inline Bytes WithoutEndOfImage(const std::string& sample) {
  const Bytes bytes = ReadFile(SamplePath(sample));
  if (bytes.size() < 2) throw std::runtime_error("no sample " + sample);
  return Bytes(bytes.begin(), bytes.end() - 2);
}

// A JPEG file of size bytes that takes almost no disk space: a sample
// photograph's head and picture data, then zeros (a hole in the file) in
// its picture data up to the end of image in its last two bytes.
inline void WriteLargeJpegFile(const std::string& fileName, const std::string& sample, std::int64_t size) {
  WriteFile(fileName, WithoutEndOfImage(sample));
  const int handle = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
  const std::uint8_t eoi[2] = {0xFF, 0xD9};
  const bool written = handle >= 0 && ::pwrite(handle, eoi, 2, size - 2) == 2;
  if (handle >= 0) ::close(handle);
  if (!written) throw std::runtime_error("cannot write " + fileName);
}

// The bytes of a file from offset on, count of them.
inline Bytes ReadFilePart(const std::string& fileName, std::int64_t offset, std::size_t count) {
  TFileStream file(fileName, TFileMode::fmOpenRead);
  Bytes bytes(count);
  file.SetPosition(offset);
  file.ReadBuffer(bytes.data(), count);
  return bytes;
}

// Whether the head of a JPEG file (read from the file, however large it
// is) holds an Exif segment.
inline bool HeadHoldsExif(const std::string& fileName) {
  TFileStream file(fileName, TFileMode::fmOpenRead);
  const TJPEGHead head = ReadJPEGHead(file);
  for (const TJPEGHeadSegment& segment : head.Segments) {
    const auto data = head.DataOf(segment);
    if (segment.Marker == 0xE1 && data.size() >= 6 &&
        Bytes(data.begin(), data.begin() + 6) == BytesOf({"Exif\0\0", 6})) {
      return true;
    }
  }
  return false;
}

// Whether fileName holds exactly what WriteLargeJpegFile wrote.
inline bool IsLargeJpegFile(const std::string& fileName, const std::string& sample, std::int64_t size) {
  const Bytes start = WithoutEndOfImage(sample);
  TFileStream file(fileName, TFileMode::fmOpenRead);
  if (file.Size() != size || ReadFilePart(fileName, 0, start.size()) != start ||
      ReadFilePart(fileName, size - 2, 2) != MakeBytes({0xFF, 0xD9})) {
    return false;
  }
  Bytes block(8 * 1024 * 1024);
  file.SetPosition(static_cast<std::int64_t>(start.size()));
  for (std::int64_t left = size - 2 - file.Position(); left > 0; left -= static_cast<std::int64_t>(block.size())) {
    block.resize(static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(block.size()))));
    file.ReadBuffer(block.data(), block.size());
    if (std::find_if(block.begin(), block.end(), [](std::uint8_t b) { return b != 0; }) != block.end()) return false;
  }
  return true;
}

}  // namespace vorlanth::test
