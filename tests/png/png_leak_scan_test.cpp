// The leak scan of PNG files: each chunk listed, and what it tells classed
// as the JPEG scan classes it.
#include "metadata/png/png_leak_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "metadata/scan/leak_summary.h"
#include "platform/memory_stream.h"
#include "tests/support/deflate_bits.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/png_bytes.h"

namespace vorlanth {
namespace {

using namespace test;

// Returns the report of segments and findings that LeakSummary turns into text.
TLeakReport Scan(const Bytes& file) {
  TReadOnlyMemoryStream stream(file);
  return ScanPNGForLeaks(stream);
}

TEST(PNGLeakScan, EachChunkIsClassedByWhatItTells) {
  struct TCase {
    const char* Name;
    Bytes Chunk;
    const char* Summary;
  };
  // ImageMagick writes the Exif block as hexadecimal text.
  const std::string hexExif = RawProfileText("exif", ExifTiffWithOrientation(1));
  const std::string hexPosition = RawProfileText("exif", ExifTiffWithOrientationAndPosition(1));
  const std::string hexAPP1 =
      RawProfileText("APP1", Concat({BytesOf(std::string_view("Exif\0\0", 6)), ExifTiffWithOrientationAndPosition(1)}));
  const std::string xmpPacket =
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
      "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
      "<rdf:Description xmlns:dc='http://purl.org/dc/elements/1.1/' "
      "dc:creator='Jane'/></rdf:RDF></x:xmpmeta>";
  // A summary names each class and then, in brackets, where it was found. Exif from an eXIf or
  // from a raw profile, plain or compressed, is named "Exif" and classed by its tags, so a
  // position makes it location. bKGD and iCCP tell nothing and give an empty summary, while one
  // chunk, like the e-mail title, can give two classes.
  const TCase cases[] = {
      {"eXIf", PNGChunk("eXIf", ExifTiffWithOrientation(1)), "device (Exif)"},
      {"raw Exif profile", PNGChunk("tEXt", PNGText("Raw profile type exif", hexExif)), "device (Exif)"},
      {"compressed Exif profile with a position",
       PNGChunk("zTXt", PNGCompressedText("Raw profile type exif", hexPosition)), "location (Exif)"},
      {"compressed APP1 profile with a position",
       PNGChunk("iTXt", PNGCompressedInternationalText("Raw profile type APP1", hexAPP1)), "location (Exif)"},
      {"compressed author", PNGChunk("zTXt", PNGCompressedText("Author", "Jane Doe")), "person (zTXt Author)"},
      {"compressed XMP", PNGChunk("iTXt", PNGCompressedInternationalText("XML:com.adobe.xmp", xmpPacket)),
       "person (XMP)"},
      // ImageMagick's raw profiles of XMP and IPTC, compressed or not.
      {"raw XMP profile",
       PNGChunk("zTXt", PNGCompressedText("Raw profile type xmp", RawProfileText("xmp", BytesOf(xmpPacket)))),
       "person (XMP)"},
      {"raw IPTC profile",
       PNGChunk("tEXt", PNGText("Raw profile type iptc", RawProfileText("iptc", IPTCDataSet(2, 80, "Jane Roe")))),
       "person (IPTC)"},
      {"author", PNGChunk("tEXt", PNGText("Author", "Jane Doe")), "person (tEXt Author)"},
      {"comment", PNGChunk("tEXt", PNGText("Comment", "at home")), "text (tEXt Comment)"},
      {"location", PNGChunk("iTXt", PNGText("Location", std::string("\0\0en\0\0Paris", 11))),
       "location (iTXt Location)"},
      {"ImageMagick's date", PNGChunk("tEXt", PNGText("date:create", "2024-01-02")), "time (tEXt date:create)"},
      {"ImageMagick's Exif tag", PNGChunk("tEXt", PNGText("exif:GPSLatitude", "33/1, 52/1, 4/1")), "location (Exif)"},
      {"e-mail in a title", PNGChunk("tEXt", PNGText("Title", "by jane@example.com")),
       "person (tEXt Title), text (tEXt Title)"},
      {"XMP", PNGChunk("iTXt", PNGText("XML:com.adobe.xmp", std::string("\0\0\0\0", 4) + xmpPacket)), "person (XMP)"},
      {"tIME", PNGChunk("tIME", MakeBytes({7, 232, 1, 2, 3, 4, 5})), "time (tIME)"},
      {"private chunk", PNGChunk("prVt", BytesOf("x")), "text (prVt)"},
      {"background colour", PNGChunk("bKGD", MakeBytes({0, 0})), ""},
      {"colour profile", PNGChunk("iCCP", PNGText("icc", std::string("\0p", 2))), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LeakSummary(Scan(SmallPNG(c.Chunk))), c.Summary);
  }
}

TEST(PNGLeakScan, ListsEveryChunkAndTheDataAfterTheEnd) {
  const Bytes comment = PNGChunk("tEXt", PNGText("Comment", "x"));
  // The 8-byte signature puts IHDR at 8, and its 13 data bytes plus 12 bytes of length, type and
  // CRC put the next chunk at 33. IDAT then spans 25 bytes and IEND 12, which gives 58 and 70 past
  // the comment. The trailer is classed as text.
  const TLeakReport report = Scan(SmallPNG(comment, BytesOf("tail")));
  std::string kinds;
  for (const TSegmentInfo& segment : report.Segments) {
    kinds += segment.Kind + "@" + std::to_string(segment.Offset) + " ";
  }
  EXPECT_EQ(kinds, "IHDR@8 tEXt Comment@33 IDAT@" + std::to_string(33 + comment.size()) + " IEND@" +
                       std::to_string(58 + comment.size()) + " trailer@" + std::to_string(70 + comment.size()) + " ");
  EXPECT_EQ(LeakSummary(report), "text (tEXt Comment, trailer)");
}

TEST(PNGLeakScan, DamageEndsTheWalkWithAFinding) {
  const Bytes sound = SmallPNG(PNGChunk("tEXt", PNGText("Author", "Jane")));
  // Cutting 20 bytes leaves IDAT unfinished. The Author before it is still reported, and the walk
  // ends with a text finding of damaged data whose value is the reading's refusal message.
  const TLeakReport report = Scan(Bytes(sound.begin(), sound.end() - 20));
  EXPECT_EQ(LeakSummary(report), "person (tEXt Author), text (damaged data)");
  EXPECT_EQ(report.Findings.back().Value, "its IDAT chunk runs past the end of the file: it may be cut short");
}

// Compressed text that cannot be read is told by its keyword, as it was
// before the scan unpacked text, with what kept it from being read.
TEST(PNGLeakScan, CompressedTextThatCannotBeReadIsToldByItsKeyword) {
  Bytes cutStream = PNGCompressedText("Author", "Jane Doe");
  // Dropping the last six bytes cuts the compressed stream short.
  cutStream.resize(cutStream.size() - 6);
  struct TCase {
    const char* Name;
    Bytes Chunk;
    const char* Summary;
    const char* Value;
  };
  // The byte after "Author\0" is the compression method, for which PNG allows only 0, deflate, so
  // 1 is refused. Unreadable text still counts by its keyword: Author as person and text, and the
  // raw Exif profile as text under its keyword and as Exif.
  const TCase cases[] = {
      {"cut", PNGChunk("zTXt", cutStream), "person (zTXt Author), text (zTXt Author)", "compressed data is cut short"},
      {"not deflated", PNGChunk("zTXt", Concat({BytesOf(std::string_view("Author\0\1", 8)), Bytes(4, 0)})),
       "person (zTXt Author), text (zTXt Author)", "compressed text uses a method other than deflate"},
      {"damaged Exif profile",
       PNGChunk("zTXt", Concat({PNGText("Raw profile type exif", ""), MakeBytes({0, 0x78, 1, 7})})),
       "text (zTXt Raw profile type exif, Exif)", "compressed data has a block of an invalid type"},
      {"too large", PNGChunk("zTXt", Concat({PNGText("Comment", ""), MakeBytes({0}), ZlibRunWithoutChecksum(66000)})),
       "text (zTXt Comment)", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLeakReport report = Scan(SmallPNG(c.Chunk));
    EXPECT_EQ(LeakSummary(report), c.Summary);
    // True when any finding carries exactly this value.
    const auto told = [&](const std::string& value) {
      return std::any_of(report.Findings.begin(), report.Findings.end(),
                         [&](const TLeakFinding& finding) { return finding.Value == value; });
    };
    // A row with no Value expects a finding that tells the chunk's data size and the 16777216-byte
    // limit that unpacking went beyond. The data size is the whole chunk less its 12 bytes of
    // length, type and CRC.
    if (c.Value) {
      EXPECT_TRUE(told(c.Value)) << c.Value;
    } else {
      EXPECT_TRUE(told("compressed, " + std::to_string(c.Chunk.size() - 12) +
                       " bytes (compressed data unpacks to more than 16777216 bytes)"));
    }
  }
}

}  // namespace
}  // namespace vorlanth
