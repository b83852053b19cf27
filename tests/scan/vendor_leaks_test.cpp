// Vendor blocks: read where the scan knows the maker's format, else reported
// in every class a maker keeps in them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/leak_findings.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/vendor_blocks.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TLeakClass;

constexpr std::uint32_t kSeconds = 1600000000;  // 2020:09:13 12:26:40 UTC

// The FFF data holds records 0x20 and 0x2B and 202 bytes under 0x01, split by FLIRSegments at
// pieceSize. The pieces are joined into one Bytes and passed to JPEGWith as a single element, so
// they follow one another in the file.
Bytes FLIRFile(bool bigEndianCamera, std::size_t pieceSize) {
  const std::vector<Bytes> pieces =
      FLIRSegments(FFFData({{0x20, FLIRCameraInfo(bigEndianCamera, "FLIR E8", "SN12345678", kSeconds)},
                            {0x2B, FLIRGPSInfo(48.5, 'N', 2.25, 'E')},
                            {0x01, Bytes(202, 0x07)}}),
                   pieceSize);
  Bytes head;
  for (const Bytes& piece : pieces) head = Concat({head, piece});
  return JPEGWith({head});
}

// The same findings are expected whatever the split and whichever byte order the camera record
// uses. The time value is kSeconds rendered as UTC.
std::vector<TLeakFinding> FLIRFindings() {
  return {{lcDevice, "APP1 FLIR", "CameraModel", "FLIR E8"},
          {lcDevice, "APP1 FLIR", "CameraSerialNumber", "SN12345678"},
          {lcTime, "APP1 FLIR", "DateTimeOriginal", "2020:09:13 12:26:40 UTC"},
          {lcLocation, "APP1 FLIR", "GPSLatitude", "48.5 N"},
          {lcLocation, "APP1 FLIR", "GPSLongitude", "2.25 E"},
          {lcPicture, "APP1 FLIR", "RawThermalImage", "202 bytes"}};
}

// The VERS item gives no finding, and neither does the AVI1 block. The CIFF findings are listed
// under the segment name "APP0 II".
TEST(LeakScanVendor, BlocksOfAKnownFormatAreReadToWhatTheyHold) {
  struct Case {
    const char* what;
    Bytes file;
    std::vector<TLeakFinding> expected;
  };
  const Case cases[] = {
      {"FLIR in pieces, little-endian camera record", FLIRFile(false, 300), FLIRFindings()},
      {"FLIR in pieces, big-endian camera record", FLIRFile(true, 1000), FLIRFindings()},
      {"FLIR in one piece", FLIRFile(false, 4000), FLIRFindings()},
      {"GoPro",
       JPEGWith({GoProSegment(
           Concat({GPMFItem("CASN", 'c', 14, BytesOf("C3331324567890")), GPMFItem("VERS", 'B', 1, MakeBytes({8, 1, 0})),
                   GPMFItem("MINF", 'c', 12, BytesOf("HERO10 Black"))}))}),
       {{lcDevice, "APP6 GoPro", "CameraSerialNumber", "C3331324567890"},
        {lcDevice, "APP6 GoPro", "Model", "HERO10 Black"}}},
      {"motion JPEG's field information", JPEGWith({SegmentBytes(0xE0, BytesOf("AVI1\0\0\0\0\0\0\0\0"sv))}), {}},
      {"Canon CIFF",
       JPEGWith({CIFFSegment("Jane Roe", kSeconds)}),
       {{lcPerson, "APP0 II", "OwnerName", "Jane Roe"}, {lcTime, "APP0 II", "TimeStamp", "2020:09:13 12:26:40 UTC"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScanBytes(c.file).Findings, c.expected);
  }
}

// The classes a block that is not read is reported in, and the finding
// that names it.
void ExpectReportedUnread(const TLeakReport& report) {
  // Passes when each of the five classes has at least one "vendor data not read" finding, whatever
  // else the report holds. On failure it names the class that is missing.
  for (const TLeakClass leakClass : {lcLocation, lcDevice, lcTime, lcPicture, lcText}) {
    EXPECT_NE(std::find_if(report.Findings.begin(), report.Findings.end(),
                           [&](const TLeakFinding& finding) {
                             return finding.Class == leakClass && finding.Name == "vendor data not read";
                           }),
              report.Findings.end())
        << LeakClassName(leakClass);
  }
}

TEST(LeakScanVendor, ABlockThatIsNotReadIsReportedInEveryClassItMayHold) {
  // The pieces come from a 300-byte split, so a file holding only the front one lacks its last
  // piece.
  const Bytes fff = FFFData({{0x20, FLIRCameraInfo(false, "FLIR E8", "SN1", kSeconds)}});
  const std::vector<Bytes> pieces = FLIRSegments(fff, 300);
  struct Case {
    const char* what;
    Bytes file;
  };
  // Each block either has an unknown format or a layout the scan cannot follow. The With cases
  // give a valid block a value that, by the case names, sends a directory or record past its data.
  // The VERS-free item declares a size of 200 in a block far shorter.
  const Case cases[] = {
      {"an unknown maker's block", JPEGWith({SegmentBytes(0xE9, BytesOf("InfiRay\0\x01\x02"sv))})},
      {"a Casio block", JPEGWith({SegmentBytes(0xE4, BytesOf("QVCI\0\0\x10\x20"sv))})},
      {"FLIR without an FFF header", JPEGWith({SegmentBytes(0xE1, BytesOf("FLIR\0\1\0\0XYZ"sv))})},
      {"FLIR with its last piece missing", JPEGWith({pieces.front()})},
      {"FLIR whose directory lies past its data",
       JPEGWith({FLIRSegments(With(fff, 0x18, BigEndian32(5000)), 4000).front()})},
      {"FLIR with a record past its data", JPEGWith({FLIRSegments(With(fff, 0x4C, BigEndian32(90000)), 4000).front()})},
      {"GoPro with an item longer than the block",
       JPEGWith({SegmentBytes(0xE6, Concat({BytesOf("GoPro\0"sv), BytesOf("CASN"), MakeBytes({'c', 200, 0, 1})}))})},
      {"CIFF whose directory lies past its heap",
       JPEGWith({With(CIFFSegment("Jane", kSeconds), 4 + 26 + 5 + 22, Number(900, 4, false))})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectReportedUnread(ScanBytes(c.file));
  }
}

// Every cut of a block, as damaged files and the fuzzer give them, is read
// within its bytes (the sanitizers watch) and listed whole.
TEST(LeakScanVendor, EveryCutOfABlockIsReadWithinItsBytes) {
  // All of this data fits in the single piece that a 60000-byte split gives.
  const Bytes fff = FFFData({{0x20, FLIRCameraInfo(false, "FLIR E8", "SN1", kSeconds)},
                             {0x2B, FLIRGPSInfo(1, 'N', 2, 'E')},
                             {0x0E, Bytes(16, 1)}});
  const Bytes blocks[] = {
      FLIRSegments(fff, 60000).front(),
      GoProSegment(GPMFItem("CASN", 'c', 3, BytesOf("C33"))),
      CIFFSegment("Jane Roe", kSeconds),
      FPXRPropertySetSegment(132430000000000000),
  };
  for (const Bytes& block : blocks) {
    // Sizes start at 4, so the marker and both length bytes are always present. Bytes 2 and 3 are
    // rewritten to the big-endian length size - 2, which counts the length bytes but not the
    // marker; a 10-byte cut gets 0x00, 0x08.
    for (std::size_t size = 4; size <= block.size(); ++size) {
      SCOPED_TRACE(size);
      Bytes cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(size));
      cut[2] = static_cast<std::uint8_t>((size - 2) >> 8);
      cut[3] = static_cast<std::uint8_t>(size - 2);
      const TLeakReport report = ScanBytes(JPEGWith({cut}));
      // Every cut must still be listed as the first segment, right after the two-byte SOI, at its
      // full size.
      ASSERT_FALSE(report.Segments.empty());
      EXPECT_EQ(report.Segments.front().Offset, 2);
      EXPECT_EQ(report.Segments.front().Size, static_cast<std::int64_t>(size));
    }
  }
}

TEST(LeakScanVendor, AFlashPixPropertySetDateIsTime) {
  // 2020:08:31 16:26:40 UTC in 100 ns steps since 1601.
  const TLeakReport report = ScanBytes(JPEGWith({FPXRPropertySetSegment(132433648000000000)}));
  // Only time findings are kept, so the property set's other findings are not checked here.
  const std::vector<TLeakFinding> dates = [&] {
    std::vector<TLeakFinding> found;
    std::copy_if(report.Findings.begin(), report.Findings.end(), std::back_inserter(found),
                 [](const TLeakFinding& finding) { return finding.Class == lcTime; });
    return found;
  }();
  EXPECT_EQ(dates, (std::vector<TLeakFinding>{{lcTime, "FPXR", "FlashPix date", "2020:08:31 16:26:40 UTC"}}));
}

TEST(LeakScanVendor, IPTCInATrailerIsReadLikeIPTCInAPP13) {
  // Dataset 2:0 gives no finding, so only By-line and City are expected. Each trailer goes in as
  // JPEGWith's second argument.
  const Bytes iptc = Concat({IPTCDataSet(2, 0, "\0\4"sv), IPTCDataSet(2, 80, "Jane Roe"), IPTCDataSet(2, 90, "Lyon")});
  const std::vector<TLeakFinding> expected = {{lcPerson, "IPTC", "By-line", "Jane Roe"},
                                              {lcLocation, "IPTC", "City", "Lyon"}};
  struct Case {
    const char* what;
    Bytes trailer;
  };
  const Case cases[] = {
      // Photo Mechanic's: a directory of named entries, their data, a footer.
      {"AFCP", Concat({BytesOf("AXS!"), Number(40, 4, true), BytesOf("IPTC"), Number(0, 4, true), iptc, BytesOf("AXS!"),
                       Number(0, 4, true)})},
      // FotoStation's: records behind a fixed signature, their type and size.
      {"FotoStation", Concat({Number(0xA1B2C3D4, 4, true), Number(1, 4, true), Number(iptc.size() + 12, 4, true), iptc,
                              Number(0xA1B2C3D4, 4, true)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only findings under the segment name "IPTC" are compared, whatever else the trailer adds. In
    // the FotoStation case, the size iptc.size() + 12 counts the record's three four-byte fields
    // along with its data.
    std::vector<TLeakFinding> found;
    for (const TLeakFinding& finding : ScanBytes(JPEGWith({}, c.trailer)).Findings) {
      if (finding.Segment == "IPTC") found.push_back(finding);
    }
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace vorlanth
