// The leak scan of PNG files: each chunk listed, and what it tells classed
// as the JPEG scan classes it.
#include "metadata/png/png_leak_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "metadata/scan/leak_summary.h"
#include "platform/memory_stream.h"
#include "tests/support/png_bytes.h"

namespace vorlanth {
namespace {

using namespace test;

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
  const std::string hexExif = [] {
    std::string hex = "\nexif\n      26\n";
    const char* digits = "0123456789abcdef";
    for (const std::uint8_t b : ExifTiffWithOrientation(1)) hex += std::string{digits[b >> 4], digits[b & 15]};
    return hex + "\n";
  }();
  const TCase cases[] = {
      {"eXIf", PNGChunk("eXIf", ExifTiffWithOrientation(1)), "device (Exif)"},
      {"raw Exif profile", PNGChunk("tEXt", PNGText("Raw profile type exif", hexExif)), "device (Exif)"},
      {"compressed Exif profile", PNGChunk("zTXt", PNGText("Raw profile type exif", std::string("\0x", 2))),
       "text (Exif)"},
      {"author", PNGChunk("tEXt", PNGText("Author", "Jane Doe")), "person (tEXt Author)"},
      {"comment", PNGChunk("tEXt", PNGText("Comment", "at home")), "text (tEXt Comment)"},
      {"location", PNGChunk("iTXt", PNGText("Location", std::string("\0\0en\0\0Paris", 11))),
       "location (iTXt Location)"},
      {"ImageMagick's date", PNGChunk("tEXt", PNGText("date:create", "2024-01-02")), "time (tEXt date:create)"},
      {"ImageMagick's Exif tag", PNGChunk("tEXt", PNGText("exif:GPSLatitude", "33/1, 52/1, 4/1")), "location (Exif)"},
      {"e-mail in a title", PNGChunk("tEXt", PNGText("Title", "by jane@example.com")),
       "person (tEXt Title), text (tEXt Title)"},
      {"XMP",
       PNGChunk("iTXt", PNGText("XML:com.adobe.xmp", std::string("\0\0\0\0", 4) +
                                                         "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                                                         "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                                                         "<rdf:Description xmlns:dc='http://purl.org/dc/elements/1.1/' "
                                                         "dc:creator='Jane'/></rdf:RDF></x:xmpmeta>")),
       "person (XMP)"},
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
  const TLeakReport report = Scan(Bytes(sound.begin(), sound.end() - 20));
  EXPECT_EQ(LeakSummary(report), "person (tEXt Author), text (damaged data)");
  EXPECT_EQ(report.Findings.back().Value, "its IDAT chunk runs past the end of the file: it may be cut short");
}

}  // namespace
}  // namespace vorlanth
