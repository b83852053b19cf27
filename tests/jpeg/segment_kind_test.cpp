// The one identity of a segment, against what outside readers make of it.
#include "metadata/jpeg/segment_kind.h"

#include <gtest/gtest.h>

#include "tests/support/exif_signature_cases.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::string_view_literals;

// c.Segment() yields the whole segment, and subspan(4) drops the FF E1 marker and the length word.
// What remains is the data IdentifySegment expects.
TEST(SegmentIdentity, AnAPP1IsExifWhereverAnOutsideReaderTakesItForExif) {
  for (const TExifSignatureCase& c : kExifSignatureCases) {
    SCOPED_TRACE(c.Name);
    const Bytes segment = c.Segment();
    const auto data = std::span(segment).subspan(4);
    const TSegmentIdentity identity = IdentifySegment(0xE1, data);
    // Checks the shared table itself: a case whose tags an outside reader reads must also be one
    // that reader calls Exif.
    if (c.ExiftoolReadsTags || c.Exiv2ReadsTags) {
      EXPECT_TRUE(c.ExiftoolCallsItExif) << "the table contradicts itself";
    }
    // The kind must be skExif exactly when the table says the case is Exif. The name is printed on
    // mismatch.
    EXPECT_EQ(identity.Kind == TSegmentKind::skExif, c.ExiftoolCallsItExif) << identity.Name;
    if (!c.ExiftoolCallsItExif) continue;
    EXPECT_EQ(identity.Name, "Exif");
    // Both the identity and ExifSignatureSize must give the offset in the data where the TIFF
    // header begins.
    EXPECT_EQ(identity.SignatureSize, c.TiffStart);
    EXPECT_EQ(ExifSignatureSize(data), c.TiffStart);
  }
}

TEST(SegmentIdentity, ExifIsAnAPP1Kind) {
  // APP0, APP2, APP13 and COM: the same Exif bytes under any marker but APP1 must not identify as
  // Exif.
  for (const std::uint8_t marker : {0xE0, 0xE2, 0xED, 0xFE}) {
    EXPECT_NE(IdentifySegment(marker, BytesOf("Exif\0\0II*\0"sv)).Kind, TSegmentKind::skExif) << int(marker);
  }
}

TEST(SegmentIdentity, EachSignatureSaysWhereItsPayloadStarts) {
  struct Case {
    std::uint8_t marker;
    std::string_view data;
    TSegmentKind kind;
    std::string name;
    std::size_t signatureSize;
  };
  // Each signature size counts its NUL. The XMP namespace is 28 characters + 1 = 29, the extension
  // namespace 34 + 1 = 35, "Photoshop 3.0" 13 + 1 = 14 and "JFIF" 4 + 1 = 5. Comments, unknown
  // APP1 data and structural segments report 0.
  const Case cases[] = {
      {0xE1, "http://ns.adobe.com/xap/1.0/\0<x"sv, TSegmentKind::skXMP, "XMP", 29},
      // The namespace's NUL belongs to the signature.
      {0xE1, "http://ns.adobe.com/xap/1.0/ <x"sv, TSegmentKind::skVendor, "APP1 http://ns.adobe.com/xap/", 0},
      {0xE1, "http://ns.adobe.com/xmp/extension/\0"sv, TSegmentKind::skExtendedXMP, "extended XMP", 35},
      {0xE0, "JFIF\0\1\2"sv, TSegmentKind::skJFIF, "JFIF", 5},
      {0xED, "Photoshop 3.0\08BIM"sv, TSegmentKind::skPhotoshop, "Photoshop", 14},
      {0xFE, "hello"sv, TSegmentKind::skComment, "comment", 0},
      {0xDB, "\0\1"sv, TSegmentKind::skStructure, "DQT", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes data = BytesOf(c.data);
    EXPECT_EQ(IdentifySegment(c.marker, data), (TSegmentIdentity{c.kind, c.name, c.signatureSize}));
  }
}

}  // namespace
}  // namespace vorlanth
