// What the scan reads in vendor blocks and XMP, against exiftool reading the
// same small files: each value exiftool shows, the scan reports in its class.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/leak_findings.h"
#include "tests/support/metadata_segments.h"
#include "tests/support/outside_program.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/vendor_blocks.h"
#include "tests/support/xmp_packets.h"

namespace vorlanth {
namespace {

using namespace test;
using namespace std::literals;
using enum TLeakClass;

// A fixed timestamp handed to the camera-info and CIFF builders so their times stay the same from
// run to run.
constexpr std::uint32_t kSeconds = 1600000000;

// What the scan's value and exiftool's must share: all of it, the date and
// time without exiftool's fraction and zone, or the number before the
// hemisphere.
std::string Whole(const std::string& value) { return value; }
// Keeps the first 19 characters, the length of "YYYY:MM:DD hh:mm:ss". A shorter value is kept
// whole.
std::string DateAndTime(const std::string& value) { return value.substr(0, 19); }
// Keeps what comes before the first space, so "48.5 N" becomes "48.5". With no space, find gives
// npos and the whole value is kept.
std::string Number(const std::string& value) { return value.substr(0, value.find(' ')); }

struct TReading {
  std::string ExiftoolTag;  // as exiftool's -TAG option names it
  TLeakClass Class;
  // The name the scan gives the finding, matched together with Class.
  std::string FindingName;
  // Applied to both values before they are compared; Whole leaves them as they are.
  std::function<std::string(const std::string&)> Shared = Whole;
};

struct TOutsideCase {
  const char* what;
  Bytes file;
  std::vector<TReading> readings;
};

std::string ExiftoolValue(const std::string& exiftool, const std::string& path, const std::string& tag) {
  // -s3 prints the bare value and -n turns off exiftool's print conversion, so coordinates come as
  // plain numbers.
  const TProgramEnd end = RunProgram({exiftool, "-s3", "-n", "-" + tag, path});
  // Trailing line ends are stripped. A tag exiftool cannot read gives an empty string, which the
  // test treats as a failure.
  std::string value = end.Out;
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

Bytes XMPFile() {
  // One description with location fields, a locality nested in a resource-typed element, and
  // device and person fields.
  const std::string packet =
      "<meta:xmpmeta xmlns:meta='adobe:ns:meta/'><rdf:RDF xmlns:rdf='"s + std::string(kRDFNamespace) +
      "'><rdf:Description rdf:about='' xmlns:dwc='http://rs.tdwg.org/dwc/terms/'"
      " xmlns:exif='http://ns.adobe.com/exif/1.0/' xmlns:tiff='http://ns.adobe.com/tiff/1.0/'"
      " xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
      "<dwc:decimalLatitude>45.5</dwc:decimalLatitude><dwc:country>France</dwc:country>"
      "<dwc:Location rdf:parseType='Resource'><dwc:locality>Lyon</dwc:locality></dwc:Location>"
      "<exif:Make>Acme</exif:Make><tiff:Artist>Jane Roe</tiff:Artist><xmp:CreatorTool>Tool 1</xmp:CreatorTool>"
      "</rdf:Description></rdf:RDF></meta:xmpmeta>";
  return JPEGWith({XMPSegment(packet)});
}

TEST(LeakScanOutsideReader, WhatExiftoolReadsTheScanReportsInItsClass) {
  const auto exiftool = FindProgram("exiftool");
  // Without the program the whole test is skipped, not failed.
  if (!exiftool) GTEST_SKIP() << "exiftool is not installed (Debian's libimage-exiftool-perl)";
  // The first file is SOI followed by each piece FLIRSegments returns for the FFF data, with
  // picture data after it.
  Bytes flir = SOI();
  for (const Bytes& piece : FLIRSegments(FFFData({{0x20, FLIRCameraInfo(false, "FLIR E8", "SN12345678", kSeconds)},
                                                  {0x2B, FLIRGPSInfo(48.5, 'N', 2.25, 'E')},
                                                  {0x01, Bytes(202, 0x07)}}),
                                         300)) {
    flir = Concat({flir, piece});
  }
  const TOutsideCase cases[] = {
      {"FLIR",
       Concat({flir, PictureData()}),
       {{"FLIR:CameraModel", lcDevice, "CameraModel"},
        {"FLIR:CameraSerialNumber", lcDevice, "CameraSerialNumber"},
        {"FLIR:DateTimeOriginal", lcTime, "DateTimeOriginal", DateAndTime},
        {"FLIR:GPSLatitude", lcLocation, "GPSLatitude", Number},
        {"FLIR:GPSLongitude", lcLocation, "GPSLongitude", Number}}},
      {"GoPro",
       JPEGWith({GoProSegment(Concat({GPMFItem("CASN", 'c', 14, BytesOf("C3331324567890")),
                                      GPMFItem("MINF", 'c', 12, BytesOf("HERO10 Black"))}))}),
       {{"GoPro:CameraSerialNumber", lcDevice, "CameraSerialNumber"}, {"GoPro:Model", lcDevice, "Model"}}},
      {"CIFF", JPEGWith({CIFFSegment("Jane Roe", kSeconds)}), {{"OwnerName", lcPerson, "OwnerName"}}},
      {"XMP",
       XMPFile(),
       {{"XMP:DecimalLatitude", lcLocation, "dwc:decimalLatitude"},
        {"XMP:Country", lcLocation, "dwc:country"},
        {"XMP:LocationLocality", lcLocation, "dwc:Location/dwc:locality"},
        {"XMP-exif:Make", lcDevice, "exif:Make"},
        {"XMP-tiff:Artist", lcPerson, "tiff:Artist"},
        {"XMP:CreatorTool", lcDevice, "xmp:CreatorTool"}}},
  };
  TTempFolder folder;
  for (const TOutsideCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is written to its own file for exiftool, while the scan reads the same bytes from
    // memory.
    const std::string path = folder.PathOf(std::string(c.what) + ".jpg");
    WriteFile(path, c.file);
    const TLeakReport report = ScanBytes(c.file);
    for (const TReading& reading : c.readings) {
      SCOPED_TRACE(reading.ExiftoolTag);
      const std::string outside = ExiftoolValue(*exiftool, path, reading.ExiftoolTag);
      ASSERT_FALSE(outside.empty()) << "exiftool reads no " << reading.ExiftoolTag;
      // A finding must match both name and class; the same name under another class does not
      // count.
      const auto finding = std::find_if(report.Findings.begin(), report.Findings.end(), [&](const TLeakFinding& f) {
        return f.Name == reading.FindingName && f.Class == reading.Class;
      });
      ASSERT_NE(finding, report.Findings.end()) << "the scan reports no " << reading.FindingName;
      // Both values pass through the reading's Shared function, so only the part they must share
      // is compared.
      EXPECT_EQ(reading.Shared(finding->Value), reading.Shared(outside));
    }
  }
}

}  // namespace
}  // namespace vorlanth
