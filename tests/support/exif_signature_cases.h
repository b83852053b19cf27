#pragma once

#include <string_view>
#include <vector>

#include "tests/support/metadata_segments.h"

// APP1 segments whose signature is or resembles an Exif one, and what two
// outside readers make of each, as exiftool 12.57 (-a -G1 -s) and exiv2
// 0.27.6 (-pa) showed it on the file TExifSignatureCase::File builds.
namespace vorlanth::test {

struct TExifSignatureCase {
  const char* Name;
  // The bytes in front of the TIFF data, and whether TIFF data follow them.
  std::string_view Signature;
  bool TiffFollows;
  // Whether the reader shows the block's tags (its GPS position).
  bool ExiftoolReadsTags;
  bool Exiv2ReadsTags;
  // Whether exiftool takes the segment for Exif at all: it reads its tags or
  // warns that the Exif block is malformed.
  bool ExiftoolCallsItExif;
  // Where a reader that takes it for Exif finds the TIFF data; 0 when no
  // reader does.
  std::size_t TiffStart;

  // A GPS position in a directory of its own.
  static TTiffBuilder GPSBlock() {
    using enum TExifDataType;
    TTiffBuilder tiff(TTiffByteOrder::boLittleEndian);
    tiff.Directory(8, {At(0x8825, dtLong, 1, 26)});
    tiff.Directory(26,
                   {Inline(0x0001, dtAscii, 2, BytesOf(std::string_view("N\0", 2))), At(0x0002, dtRational, 3, 80)});
    tiff.Raw(80, tiff.Longs({47, 1, 35, 1, 42, 1}));
    return tiff;
  }

  Bytes Segment() const {
    return SegmentBytes(0xE1, Concat({BytesOf(Signature), TiffFollows ? GPSBlock().Tiff() : Bytes{}}));
  }
  Bytes File() const { return JPEGWith({Segment()}); }
};

using namespace std::string_view_literals;

inline const std::vector<TExifSignatureCase> kExifSignatureCases = {
    {"Exif 00 00", "Exif\0\0"sv, true, true, true, true, 6},
    {"pad byte FF", "Exif\0\xFF"sv, true, true, false, true, 6},
    {"pad byte 01", "Exif\0\x01"sv, true, true, false, true, 6},
    {"pad byte blank", "Exif\0 "sv, true, true, false, true, 6},
    {"lower case", "exif\0\0"sv, true, true, false, true, 6},
    {"upper case", "EXIF\0\0"sv, true, true, false, true, 6},
    {"mixed case, pad byte FF", "eXiF\0\xFF"sv, true, true, false, true, 6},
    {"one byte in front", "\0Exif\0\0"sv, true, true, false, true, 7},
    {"four bytes in front", "abcdExif\0\0"sv, true, true, false, true, 10},
    {"five bytes in front", "abcdeExif\0\0"sv, true, false, false, false, 0},
    {"TIFF right after the NUL", "Exif\0"sv, true, false, false, true, 6},
    {"no NUL after the name", "Exif"sv, true, false, false, false, 0},
    {"FF after the name", "Exif\xFF\0"sv, true, false, false, false, 0},
    {"01 after the name", "Exif\x01\0"sv, true, false, false, false, 0},
    {"blanks after the name", "Exif  "sv, true, false, false, false, 0},
    {"TIFF without a signature", ""sv, true, false, false, false, 0},
    {"two more pad bytes", "Exif\0\0\0\0"sv, true, false, false, true, 6},
    {"empty", "Exif\0\0"sv, false, false, false, true, 6},
    {"empty, pad byte FF", "Exif\0\xFF"sv, false, false, false, true, 6},
    {"cut in the pad byte", "Exif\0"sv, false, false, false, true, 5},
    {"the name alone", "Exif"sv, false, false, false, false, 0},
};

}  // namespace vorlanth::test
