// The findings of Exif blocks, read through a whole file.
#include <gtest/gtest.h>

#include "metadata/exif/data_type.h"
#include "tests/support/exif_block.h"
#include "tests/support/leak_findings.h"
#include "tests/support/metadata_segments.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TExifDataType;
using enum TLeakClass;

// IFD0 with a make, an artist, an author and the orientation; an Exif
// directory with a date, a body serial number, the owner, a comment and an
// exposure time; a GPS directory with its version and a latitude; IFD1 with
// a thumbnail.
TTiffBuilder PersonalBlock(TTiffByteOrder order) {
  TTiffBuilder tiff(order);
  // The last argument links IFD0 to the directory at 250, which holds the thumbnail's offset and
  // length. The Exif and GPS pointers in IFD0 lead to 100 and 170.
  tiff.Directory(
      8,
      {At(0x010F, dtAscii, 6, 300), Inline(0x0112, dtShort, 1, tiff.Words({1, 0})), At(0x013B, dtAscii, 9, 310),
       Inline(0x9C9D, dtByte, 4, BytesOf("J\0o\0"sv)), At(0x8769, dtLong, 1, 100), At(0x8825, dtLong, 1, 170)},
      250);
  // Only the date, serial number, owner and comment here appear among the expected findings. The
  // exposure time stored at 360 yields none.
  tiff.Directory(100, {At(0x9003, dtAscii, 20, 320), Inline(0xA431, dtAscii, 4, BytesOf("123\0"sv)),
                       Inline(0xA430, dtAscii, 4, BytesOf("Ann\0"sv)), At(0x9286, dtUndefined, 12, 340),
                       At(0x829A, dtRational, 1, 360)});
  // The three rationals at 400 are 48/1, 8/1 and 30/1, and they come out as the latitude text "48
  // 8 30". The version entry gives no finding.
  tiff.Directory(170, {Inline(0x0000, dtByte, 4, MakeBytes({2, 2, 0, 0})), Inline(0x0001, dtAscii, 2, BytesOf("N\0"sv)),
                       At(0x0002, dtRational, 3, 400)});
  tiff.Directory(250, {At(0x0201, dtLong, 1, 500), At(0x0202, dtLong, 1, 4)});
  tiff.Raw(300, BytesOf("Canon\0"sv)).Raw(310, BytesOf("Jane Roe\0"sv)).Raw(320, BytesOf("2020:01:02 03:04:05\0"sv));
  // The comment's first 8 bytes are its character-code header, so of its 12 bytes only "Hi!!" is
  // reported.
  tiff.Raw(340, BytesOf("ASCII\0\0\0Hi!!"sv)).Raw(360, tiff.Longs({1, 250}));
  // The thumbnail's length entry is 4, which matches the four bytes written at 500 and gives the
  // value "4 bytes".
  tiff.Raw(400, tiff.Longs({48, 1, 8, 1, 30, 1})).Raw(500, MakeBytes({0xFF, 0xD8, 0xFF, 0xD9}));
  return tiff;
}

TEST(LeakScanExif, ClassifiesTheTagsOfEveryDirectory) {
  // Both byte orders must give the same list. That includes XPAuthor's "Jo", built from the same
  // four bytes in either order, so that tag's text does not follow the block's order.
  for (const TTiffByteOrder order : {TTiffByteOrder::boLittleEndian, TTiffByteOrder::boBigEndian}) {
    SCOPED_TRACE(static_cast<int>(order));
    const TLeakReport report = ScanBytes(JPEGWith({ExifSegment(PersonalBlock(order))}));
    // Findings follow directory order: IFD0, then Exif, then GPS, then IFD1. Orientation, exposure
    // time and GPS version add nothing.
    EXPECT_EQ(report.Findings, (std::vector<TLeakFinding>{
                                   {lcDevice, "Exif", "Make", "Canon"},
                                   {lcPerson, "Exif", "Artist", "Jane Roe"},
                                   {lcPerson, "Exif", "XPAuthor", "Jo"},
                                   {lcTime, "Exif", "DateTimeOriginal", "2020:01:02 03:04:05"},
                                   {lcDevice, "Exif", "BodySerialNumber", "123"},
                                   {lcPerson, "Exif", "CameraOwnerName", "Ann"},
                                   {lcText, "Exif", "UserComment", "Hi!!"},
                                   {lcLocation, "Exif", "GPSLatitudeRef", "N"},
                                   {lcLocation, "Exif", "GPSLatitude", "48 8 30"},
                                   {lcPicture, "Exif", "ThumbnailImage", "4 bytes"},
                               }));
  }
}

TEST(LeakScanExif, EverySegmentIsScannedNotOnlyTheFirst) {
  TTiffBuilder second(TTiffByteOrder::boLittleEndian);
  second.Directory(8, {At(0x8298, dtAscii, 5, 40)}).Raw(40, BytesOf("Jane\0"sv));
  const TLeakReport report =
      ScanBytes(JPEGWith({ExifSegment(PersonalBlock(TTiffByteOrder::boLittleEndian)), ExifSegment(second)}));
  // The second segment's finding comes after all of the first segment's findings.
  EXPECT_EQ(Found(report).back(), (TFound{lcPerson, "Exif", "Copyright"}));
}

// A directory made of the given entries, with their values from 100 on.
Bytes BlockWith(std::initializer_list<TEntry> entries, const Bytes& values = {}) {
  TTiffBuilder tiff(TTiffByteOrder::boLittleEndian);
  tiff.Directory(8, entries);
  // With an empty list nothing is written at 100, for cases whose entries are all inline or point
  // away on purpose.
  if (!values.empty()) tiff.Raw(100, values);
  return tiff.Block();
}

Bytes GPSVersionOnlyBlock() {
  TTiffBuilder tiff(TTiffByteOrder::boLittleEndian);
  // The GPS directory at 40 holds only its version entry, which must not count as a location.
  tiff.Directory(8, {At(0x8825, dtLong, 1, 40)}).Directory(40, {Inline(0x0000, dtByte, 4, MakeBytes({2, 3}))});
  return tiff.Block();
}

TEST(LeakScanExif, DamageAndBlanksAreToldApart) {
  struct Case {
    const char* what;
    Bytes block;
    std::vector<TLeakFinding> expected;
  };
  // Damage gives a finding in the class of what the broken part would hold. Blocks holding only
  // structure or blank text give none, and neither does a GPS pointer with a count of zero.
  const Case cases[] = {
      {"no TIFF header", BytesOf("Exif\0\0XX*\0\x08\0\0\0"sv), {{lcText, "Exif", "unreadable Exif block", "8 bytes"}}},
      {"first directory outside the block",
       Concat({BytesOf("Exif\0\0"sv), BytesOf("II*\0\xF0\0\0\0"sv)}),
       {{lcText, "Exif", "unreadable Exif block", "no readable directory"}}},
      {"GPS directory outside the block",
       BlockWith({At(0x8825, dtLong, 1, 5000)}),
       {{lcLocation, "Exif", "GPS directory", "unreadable"}}},
      {"a pointer that is no offset",
       BlockWith({At(0x8769, dtAscii, 8, 100)}, BytesOf("1234567\0"sv)),
       {{lcText, "Exif", "Exif directory", "unreadable"}}},
      {"a GPS pointer without value", BlockWith({At(0x8825, dtLong, 0, 0)}), {}},
      {"a value outside the block",
       BlockWith({At(0x013B, dtAscii, 20, 9000)}),
       {{lcPerson, "Exif", "Artist", "value outside the block"}}},
      {"structure only",
       BlockWith({Inline(0x0112, dtShort, 1, MakeBytes({6, 0, 0, 0})), At(0x011A, dtRational, 1, 100)},
                 MakeBytes({72, 0, 0, 0, 1, 0, 0, 0})),
       {}},
      {"blank texts",
       BlockWith({Inline(0x013B, dtAscii, 4, BytesOf("  \0\0"sv)), At(0x9286, dtUndefined, 8, 100)},
                 BytesOf("\0\0\0\0\0\0\0\0"sv)),
       {}},
      {"GPS version alone", GPSVersionOnlyBlock(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // In the first case the header check fails, and the 8 bytes after the six-byte prefix are
    // reported as the block's size.
    EXPECT_EQ(ScanBytes(JPEGWith({SegmentBytes(0xE1, c.block)})).Findings, c.expected);
  }
}

TEST(LeakScanExif, TextsInOtherEncodingsAreDecoded) {
  TTiffBuilder tiff(TTiffByteOrder::boBigEndian);
  // The comment at 100 and the processing method at 120 each begin with an 8-byte code header
  // before their text.
  tiff.Directory(8, {At(0x9286, dtUndefined, 12, 100), At(0x8825, dtLong, 1, 40)});
  tiff.Directory(40, {At(0x001B, dtUndefined, 11, 120), Inline(0x0005, dtByte, 1, MakeBytes({1}))});
  // With UNICODE the text is read as 16-bit units in the block's big-endian order, so "\0H\0i"
  // reads as "Hi".
  tiff.Raw(100, BytesOf("UNICODE\0\0H\0i"sv)).Raw(120, BytesOf("ASCII\0\0\0GPS"sv));
  // The altitude reference, a single byte 1, is reported as the number text "1".
  EXPECT_EQ(ScanBytes(JPEGWith({ExifSegment(tiff)})).Findings,
            (std::vector<TLeakFinding>{{lcText, "Exif", "UserComment", "Hi"},
                                       {lcLocation, "Exif", "GPSProcessingMethod", "GPS"},
                                       {lcLocation, "Exif", "GPSAltitudeRef", "1"}}));
}

}  // namespace
}  // namespace vorlanth
